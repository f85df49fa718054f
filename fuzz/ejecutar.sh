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

cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVTO_FUZZ=ON -DVTO_UI=OFF -DVTO_TESTS=OFF -DVTO_BENCH=OFF || exit 1
cmake --build "$carpeta" -j "${VTO_TRABAJOS:-$(nproc)}" --target "${objetivos[@]/#/fuzz_}" || exit 1

fallos=0
for objetivo in "${objetivos[@]}"; do
  programa=$(find "$carpeta" -type f -name "fuzz_$objetivo" -perm -u+x | head -n 1)
  trabajo="$carpeta/corpus-$objetivo"
  registro="$carpeta/fuzz_$objetivo.log"
  diccionario=()
  [ "$objetivo" != configuracion ] && diccionario=(-dict="$raiz/fuzz/partida.dict")
  [ "$objetivo" = historia ] && diccionario=(-dict="$raiz/fuzz/historia.dict")
  [ "$objetivo" = analisis ] && diccionario=(-dict="$raiz/fuzz/analisis.dict")
  grandes="$carpeta/semillas-grandes"
  mkdir -p "$trabajo" "$grandes"
  # Millions of empty lines, more square lines than a board has, and a file
  # just at the size limit with CR alone as line end: each run once, under the
  # same allocation limit, before the fuzzing proper.
  [ -f "$grandes/lineas-vacias" ] || head -c 3000000 /dev/zero | tr '\0' '\n' >"$grandes/lineas-vacias"
  [ -f "$grandes/casillas" ] || yes '0;0;0;0;0;0;' | head -n 70000 | sed 's/$/\r/' >"$grandes/casillas"
  [ -f "$grandes/solo-cr" ] || head -c 65536 /dev/zero | tr '\0' '\r' >"$grandes/solo-cr"
  inicio=$(date +%s)
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$programa" -malloc_limit_mb="$memoria_maxima_mb" -rss_limit_mb=2048 "$grandes"/* >"$registro" 2>&1
  estado=$?
  # New inputs go to the working corpus; the seeds in the repository stay as they are.
  [ "$estado" -eq 0 ] && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$programa" -runs="$ejecuciones" -max_len="$largo_maximo" -malloc_limit_mb="$memoria_maxima_mb" \
    -rss_limit_mb=2048 -print_final_stats=1 "${diccionario[@]}" \
    "$trabajo" "$raiz/fuzz/corpus/$objetivo" >>"$registro" 2>&1
  estado=$?
  segundos=$(( $(date +%s) - inicio ))
  if [ "$estado" -ne 0 ] || grep -qE 'runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|deadly signal|malloc\(.*\) exceeds limit|out-of-memory' "$registro"; then
    echo "fuzz_$objetivo: FALLO (estado $estado), ver $registro"
    tail -n 30 "$registro"
    fallos=1
  else
    echo "fuzz_$objetivo: $(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$registro" | grep -oE '[0-9]+$') ejecuciones en ${segundos} s, corpus de $(find "$trabajo" -type f | wc -l) entradas ($(du -sb "$trabajo" | cut -f1) bytes)"
  fi
done
exit $fallos
