#!/bin/bash
# Runs a compiler or a linker once one of VTO_NUM_TURNOS turns is free: the
# test command builds several folders at once, and through this their
# compilers share the cores (and the memory) as those of one build would.
# A turn is a lock file in VTO_TURNOS, held until the command ends; without
# VTO_TURNOS the command runs at once.
[ -n "${VTO_TURNOS:-}" ] || exec "$@"
turnos=${VTO_NUM_TURNOS:-$(nproc)}
mkdir -p "$VTO_TURNOS"
primero=$((RANDOM % turnos))
while :; do
  for ((k = 0; k < turnos; k++)); do
    exec {candado}>"$VTO_TURNOS/$(((primero + k) % turnos))"
    # The lock goes with the open file into the command and its children.
    flock -n "$candado" && exec "$@"
    exec {candado}>&-
  done
  sleep 0.1
done
