#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a Release
# build with warnings as errors, which the Debian package is made from; the
# plain layers alone, without Qt; the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; and the fuzzers for a bounded number of runs.
# It uses as many cores as nproc reports: OMP_NUM_THREADS=4 ./probar.sh for fewer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh pruebas

nucleos=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=$nucleos
export QT_QPA_PLATFORM=offscreen
etapa() { echo "== $* (a los $SECONDS s)"; }

etapa "Compilación Release, advertencias como errores"
cmake -S . -B build-prueba/normal -G Ninja -DCMAKE_BUILD_TYPE=Release -DVTO_WERROR=ON -DVTO_BENCH=ON >/dev/null
cmake --build build-prueba/normal
ctest --test-dir build-prueba/normal --output-on-failure -j "$nucleos"

etapa "Una partida en red entre dos Syncthing en este equipo (solo bucle local)"
# Bounded in time, every process stopped on the way out; any failure ends the run.
if ! scripts/pareja-syncthing.sh --limite 300 build-prueba/normal/tests/network/vto_soak_red \
  --partidas 1 --semilla 1 --tope 40 --segundos-por-partida 240; then
  echo "FALLO: la partida en red a través de Syncthing no terminó bien" >&2
  exit 1
fi

etapa "Paquete Debian"
# The README's package command must configure where neither Google Benchmark
# nor GoogleTest is installed; the package itself comes from the build above.
cmake -S . -B build-prueba/orden-paquete -G Ninja -DCMAKE_BUILD_TYPE=Release -DVTO_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  >build-prueba/orden-paquete.log 2>&1 || { cat build-prueba/orden-paquete.log; exit 1; }
scripts/probar-paquete.sh build-prueba/normal

etapa "Las capas sin Qt, solas"
cmake -S . -B build-prueba/sin-qt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTO_WERROR=ON -DVTO_UI=OFF >/dev/null
cmake --build build-prueba/sin-qt
ctest --test-dir build-prueba/sin-qt --output-on-failure -j "$nucleos"

etapa "Con AddressSanitizer y UndefinedBehaviorSanitizer"
cmake -S . -B build-prueba/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVTO_WERROR=ON -DVTO_SANITIZERS=ON >/dev/null
cmake --build build-prueba/asan
# GCC 12's LeakSanitizer follows __tls_get_addr to find the dynamic TLS of
# loaded libraries, and in the C and POSIX locales it met a bogus block there
# and crashed after a window test had passed; it now scans static TLS only.
# The suppressions' path is quoted for the sanitizers, which otherwise end a
# value at a space in the checkout's path.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS="suppressions=\"$PWD/scripts/lsan-qt.supp\":print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-prueba/asan --output-on-failure -j "$nucleos"

if [ -x fuzz/ejecutar.sh ]; then
  etapa "Fuzzers"
  fuzz/ejecutar.sh build-prueba/fuzz
fi
echo "Todas las pruebas pasaron, en $SECONDS s con $nucleos núcleos."
