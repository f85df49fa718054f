#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a build
# with warnings as errors, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers for a bounded number of runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh pruebas

nucleos=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== Compilación normal, advertencias como errores"
cmake -S . -B build-prueba/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTO_WERROR=ON >/dev/null
cmake --build build-prueba/normal
ctest --test-dir build-prueba/normal --output-on-failure -j "$nucleos"

echo "== Una partida en red entre dos Syncthing en este equipo (solo bucle local)"
# Bounded in time, every process stopped on the way out; any failure ends the run.
if ! scripts/pareja-syncthing.sh --limite 300 build-prueba/normal/tests/network/vto_soak_red \
  --partidas 1 --semilla 1 --tope 40 --segundos-por-partida 240; then
  echo "FALLO: la partida en red a través de Syncthing no terminó bien" >&2
  exit 1
fi

echo "== Paquete Debian"
scripts/probar-paquete.sh build-prueba/normal

echo "== Con AddressSanitizer y UndefinedBehaviorSanitizer"
cmake -S . -B build-prueba/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVTO_WERROR=ON -DVTO_SANITIZERS=ON \
  -DVTO_BENCH=OFF >/dev/null
cmake --build build-prueba/asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-qt.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-prueba/asan --output-on-failure -j "$nucleos"

if [ -x fuzz/ejecutar.sh ]; then
  echo "== Fuzzers"
  fuzz/ejecutar.sh build-prueba/fuzz
fi
echo "Todas las pruebas pasaron."
