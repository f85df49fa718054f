#!/bin/bash
# Builds the libFuzzer targets with clang in the given folder and runs each
# for a bounded number of runs. Fails on any crash, leak or sanitizer report.
# Inputs may be far larger than any game file (-max_len), while no single
# allocation may pass a few megabytes (-malloc_limit_mb): a large input must
# be refused at a cost bounded by its own size. Large seeds are made here.
#   fuzz/ejecutar.sh [carpeta-de-compilacion] [ejecuciones]
set -uo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
carpeta=${1:-$raiz/build-fuzz}
ejecuciones=${2:-200000}
objetivos=(partida plantilla configuracion historia analisis)
largo_maximo=262144
memoria_maxima_mb=16

# Within the test command the compilers take turns with its other builds.
lanzador=()
[ -n "${VTO_TURNOS:-}" ] && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER="$raiz/scripts/turno-compilacion.py"
                                      -DCMAKE_CXX_LINKER_LAUNCHER="$raiz/scripts/turno-compilacion.py")
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}" \
  -DCMAKE_CXX_COMPILER=clang++ -DVTO_FUZZ=ON -DVTO_UI=OFF -DVTO_TESTS=OFF -DVTO_BENCH=OFF || exit 1
cmake --build "$carpeta" -j "${VTO_TRABAJOS:-$(nproc)}" --target "${objetivos[@]/#/fuzz_}" || exit 1

# Millions of empty lines, more square lines than a board has, and a file
# just at the size limit with CR alone as line end: each target runs them
# once, under the same allocation limit, before the fuzzing proper.
grandes="$carpeta/semillas-grandes"
mkdir -p "$grandes"
[ -f "$grandes/lineas-vacias" ] || head -c 3000000 /dev/zero | tr '\0' '\n' >"$grandes/lineas-vacias"
[ -f "$grandes/casillas" ] || yes '0;0;0;0;0;0;' | head -n 70000 | sed 's/$/\r/' >"$grandes/casillas"
[ -f "$grandes/solo-cr" ] || head -c 65536 /dev/zero | tr '\0' '\r' >"$grandes/solo-cr"

# One target, its output in its own log; its status is the run's.
fuzzear() {
  local objetivo=$1 programa trabajo registro diccionario=()
  programa=$(find "$carpeta" -type f -name "fuzz_$objetivo" -perm -u+x | head -n 1)
  trabajo="$carpeta/corpus-$objetivo"
  registro="$carpeta/fuzz_$objetivo.log"
  [ "$objetivo" != configuracion ] && diccionario=(-dict="$raiz/fuzz/partida.dict")
  [ "$objetivo" = historia ] && diccionario=(-dict="$raiz/fuzz/historia.dict")
  [ "$objetivo" = analisis ] && diccionario=(-dict="$raiz/fuzz/analisis.dict")
  # A crashing input is kept in the build folder, not wherever this was started.
  mkdir -p "$trabajo" "$carpeta/hallazgos-$objetivo"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$programa" -malloc_limit_mb="$memoria_maxima_mb" -rss_limit_mb=2048 \
    -artifact_prefix="$carpeta/hallazgos-$objetivo/" "$grandes"/* >"$registro" 2>&1 || return
  # New inputs go to the working corpus; the seeds in the repository stay as they are.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$programa" -runs="$ejecuciones" -max_len="$largo_maximo" -malloc_limit_mb="$memoria_maxima_mb" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$carpeta/hallazgos-$objetivo/" "${diccionario[@]}" \
    "$trabajo" "$raiz/fuzz/corpus/$objetivo" >>"$registro" 2>&1
}

# Each target is one process on one core: they run side by side.
rm -f "$carpeta"/fuzz_*.segundos
declare -A procesos
for objetivo in "${objetivos[@]}"; do
  (
    inicio=$SECONDS
    fuzzear "$objetivo"
    estado=$?
    echo $((SECONDS - inicio)) >"$carpeta/fuzz_$objetivo.segundos"
    exit $estado
  ) &
  procesos[$objetivo]=$!
done

fallos=0
for objetivo in "${objetivos[@]}"; do
  wait "${procesos[$objetivo]}"
  estado=$?
  segundos=$(cat "$carpeta/fuzz_$objetivo.segundos" 2>/dev/null || echo '?')
  trabajo="$carpeta/corpus-$objetivo"
  registro="$carpeta/fuzz_$objetivo.log"
  if [ "$estado" -ne 0 ] || grep -qE 'runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|deadly signal|malloc\(.*\) exceeds limit|out-of-memory' "$registro"; then
    echo "fuzz_$objetivo: FALLO (estado $estado), ver $registro"
    tail -n 30 "$registro"
    fallos=1
  else
    echo "fuzz_$objetivo: $(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -oE '[0-9]+$') ejecuciones en ${segundos} s, corpus de $(find "$trabajo" -type f | wc -l) entradas ($(du -sb "$trabajo" | cut -f1) bytes)"
  fi
done
exit $fallos
