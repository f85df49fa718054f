#!/bin/sh
# Starts the game from its program folder, wherever the package put it.
aqui=$(dirname "$(readlink -f "$0")")
exec "$aqui/../lib/velmora-tarvon-ostrenza/velmora-tarvon-ostrenza" "$@"
