#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. It builds on as
# many cores as nproc reports, like ./probar.sh: OMP_NUM_THREADS=4 for fewer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh juego
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B build-juego -G Ninja -DCMAKE_BUILD_TYPE=Release -DVTO_TESTS=OFF -DVTO_BENCH=OFF >/dev/null
cmake --build build-juego
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla gráfica (DISPLAY vacío). Para jugar sin escritorio, use:"
  echo "  xvfb-run -s '-screen 0 1280x1024x24' ./jugar.sh"
  exit 1
fi
exec build-juego/juego/velmora-tarvon-ostrenza "$@"
