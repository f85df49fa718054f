#!/bin/sh
# Runs a command while every core is busy with a loop at normal priority, to
# see how the game behaves on a loaded machine: bench/cargar_maquina.sh CMD...
n=$(($(nproc) * ${VECES:-1}))  # VECES=2: two loops a core
pids=""
i=0
while [ "$i" -lt "$n" ]; do
  sh -c 'while :; do :; done' &
  pids="$pids $!"
  i=$((i + 1))
done
"$@"
status=$?
kill $pids
exit $status
