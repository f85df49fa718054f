#!/usr/bin/env bash
# Makes the README's picture again: builds the game and the program that sets
# up a game in progress with its list of moves, and saves the main window as
# docs/captura-juego.png, on a 1280x720 screen of offscreen Qt (no display
# needed). Settings and data go to a folder of their own, never the user's.
#
#   scripts/captura-readme.sh [CARPETA_DE_COMPILACION] [ingles]
set -euo pipefail
cd "$(dirname "$0")/.."
compilacion=${1:-build-captura}
idioma=${2:-}
salida=docs/captura-juego.png
[ "$idioma" = ingles ] && salida=docs/captura-juego-en.png

cmake -S . -B "$compilacion" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$compilacion" --target vto_captura_readme velmora-tarvon-ostrenza

carpeta=$(mktemp -d "${TMPDIR:-/tmp}/vto-captura.XXXXXX")
trap 'rm -rf "$carpeta"' EXIT
mkdir "$carpeta/programa"
for sub in img ico; do ln -s "$PWD/$compilacion/juego/$sub" "$carpeta/programa/$sub"; done
XDG_CONFIG_HOME="$carpeta/config" XDG_DATA_HOME="$carpeta/datos" LC_ALL=C.UTF-8 \
  QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/pantalla_1280x720.json" \
  "$compilacion/tests/ui/vto_captura_readme" "$carpeta/programa" "$salida" $idioma
