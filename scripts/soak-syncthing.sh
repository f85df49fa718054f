#!/usr/bin/env bash
# The long two-process soak through a Syncthing pair on this machine: each
# side plays on its own folder and the service carries every turn across.
#
#   scripts/soak-syncthing.sh [CARPETA_DE_COMPILACION] [PARTIDAS] [SEMILLA]
#
# Defaults: build-prueba/normal, 20 games, seed 1. Prints the soak's figures:
# lost turns and diverged endings (none, or it fails), the conflict copies the
# service left, and the time from a move to its sight on the other side.
set -euo pipefail
cd "$(dirname "$0")/.."
compilacion=${1:-build-prueba/normal}
partidas=${2:-20}
semilla=${3:-1}
soak="$compilacion/tests/network/vto_soak_red"
if [ ! -x "$soak" ]; then
  echo "soak-syncthing: no está $soak; compile antes (./probar.sh o cmake --build $compilacion)" >&2
  exit 3
fi
# A game takes a second or so a turn through the service; ten minutes each at most.
exec scripts/pareja-syncthing.sh --limite $((partidas * 600 + 60)) "$soak" --partidas "$partidas" \
  --semilla "$semilla" --segundos-por-partida 600
