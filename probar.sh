#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a Release
# build with warnings as errors, which the Debian package is made from; the
# plain layers alone, without Qt; the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; and the fuzzers for a bounded number of runs.
# It uses as many cores as nproc reports: OMP_NUM_THREADS=4 ./probar.sh for fewer.
#
# The four builds run at once, each followed by its own tests, and the network
# game through Syncthing, which mostly waits, plays beside the Release build.
# The Release build and its tests print as they go; every other part prints
# its whole output when it ends. A failure of the Release build, its tests or
# the package ends the command at once, stopping the rest; any other part
# that fails fails it once all have ended.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh pruebas

nucleos=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=$nucleos
export QT_QPA_PLATFORM=offscreen
etapa() { echo "== $* (a los $SECONDS s)"; }

registros=build-prueba/registros
rm -rf "$registros"
mkdir -p "$registros"
# The compilers and linkers of the builds take turns: no more than $nucleos
# at once over all of them, as in one build, so that they keep every core busy
# without running out of memory. The plain layers, whose tests are quick, use
# only some of the turns, so that the longer parts finish first; the fuzzers'
# build, which is small and is followed by a minute of fuzzing on five cores,
# takes no turns at all.
export VTO_TURNOS=$PWD/build-prueba/turnos VTO_NUM_TURNOS=$nucleos
lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/turno-compilacion.py"
          -DCMAKE_CXX_LINKER_LAUNCHER="$PWD/scripts/turno-compilacion.py")

# cmake's output goes to a log beside the build folder, shown if it fails.
configurar() {
  local carpeta=$1
  shift
  mkdir -p "$(dirname "$carpeta")"
  if ! cmake -S . -B "$carpeta" -G Ninja "$@" >"$carpeta.configuracion.log" 2>&1; then
    cat "$carpeta.configuracion.log"
    echo "FALLO: no se pudo configurar $carpeta (ver $carpeta.configuracion.log)" >&2
    return 1
  fi
}

# Every test has its own time limit; this one is for a test that was given none.
probar() { ctest --test-dir "$1" --output-on-failure -j "$nucleos" --timeout 600; }

sin_qt() {
  etapa "Las capas sin Qt, solas"
  VTO_NUM_TURNOS=$(((nucleos + 3) / 4))
  configurar build-prueba/sin-qt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTO_WERROR=ON -DVTO_UI=OFF "${lanzador[@]}"
  cmake --build build-prueba/sin-qt
  etapa "Las capas sin Qt: pruebas"
  probar build-prueba/sin-qt
  etapa "Las capas sin Qt: terminado"
}

sanitizadores() {
  etapa "Con AddressSanitizer y UndefinedBehaviorSanitizer"
  configurar build-prueba/asan -DCMAKE_BUILD_TYPE=Debug -DVTO_WERROR=ON -DVTO_SANITIZERS=ON "${lanzador[@]}"
  cmake --build build-prueba/asan
  etapa "Con los sanitizadores: pruebas"
  # GCC 12's LeakSanitizer follows __tls_get_addr to find the dynamic TLS of
  # loaded libraries, and in the C and POSIX locales it met a bogus block there
  # and crashed after a window test had passed; it now scans static TLS only.
  # The suppressions' path is quoted for the sanitizers, which otherwise end a
  # value at a space in the checkout's path.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    LSAN_OPTIONS="suppressions=\"$PWD/scripts/lsan-qt.supp\":print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    probar build-prueba/asan
  etapa "Con los sanitizadores: terminado"
}

fuzzers() {
  etapa "Fuzzers"
  if [ ! -x fuzz/ejecutar.sh ]; then
    echo "FALLO: fuzz/ejecutar.sh no es ejecutable (chmod +x fuzz/ejecutar.sh)" >&2
    return 1
  fi
  # Fuzzing waits for nothing: it gives way to the tests, as the builds do.
  VTO_TURNOS= nice -n 10 fuzz/ejecutar.sh build-prueba/fuzz
  etapa "Fuzzers: terminado"
}

syncthing() {
  etapa "Una partida en red entre dos Syncthing en este equipo (solo bucle local)"
  # Bounded in time, every process stopped on the way out; any failure ends the run.
  if ! scripts/pareja-syncthing.sh --limite 300 build-prueba/normal/tests/network/vto_soak_red \
    --partidas 1 --semilla 1 --tope 40 --segundos-por-partida 240; then
    echo "FALLO: la partida en red a través de Syncthing no terminó bien" >&2
    return 1
  fi
  etapa "La partida en red: terminado"
}

# Each part in the background, in a process group of its own so that all of
# it can be stopped if the command is interrupted or fails on the way.
declare -A partes=()
lanzar() {
  local nombre=$1
  shift
  set -m
  "$@" >"$registros/$nombre.log" 2>&1 </dev/null &
  set +m
  partes[$!]=$nombre
}
detener() {
  local pid
  for pid in "${!partes[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap detener EXIT

lanzar fuzzers fuzzers
lanzar sanitizadores sanitizadores
lanzar sin-qt sin_qt

etapa "Compilación Release, advertencias como errores"
configurar build-prueba/normal -DCMAKE_BUILD_TYPE=Release -DVTO_WERROR=ON -DVTO_BENCH=ON "${lanzador[@]}"
# The network game needs only its driver, and mostly waits: it plays while
# the rest is built.
cmake --build build-prueba/normal --target vto_soak_red
lanzar syncthing syncthing
cmake --build build-prueba/normal
etapa "Compilación Release: pruebas"
probar build-prueba/normal

etapa "Paquete Debian"
# The README's package command must configure where neither Google Benchmark
# nor GoogleTest is installed; the package itself comes from the build above.
configurar build-prueba/orden-paquete -DCMAKE_BUILD_TYPE=Release -DVTO_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
scripts/probar-paquete.sh build-prueba/normal

# Each other part's output, in the order they end.
fallidas=()
while [ ${#partes[@]} -gt 0 ]; do
  estado=0
  wait -n -p pid "${!partes[@]}" || estado=$?
  nombre=${partes[$pid]}
  unset "partes[$pid]"
  cat "$registros/$nombre.log"
  [ "$estado" -eq 0 ] || fallidas+=("$nombre")
done
if [ ${#fallidas[@]} -gt 0 ]; then
  echo "FALLO: ${fallidas[*]}; su salida completa está en $registros/" >&2
  exit 1
fi
echo "Todas las pruebas pasaron, en $SECONDS s con $nucleos núcleos."
