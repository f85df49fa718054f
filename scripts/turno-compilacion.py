#!/usr/bin/env python3
"""Runs a compiler or a linker once one of VTO_NUM_TURNOS turns is free.

The test command builds several folders at once, and through this their
compilers share the cores (and the memory) as those of one build would. A
turn is a lock on a file in VTO_TURNOS, held by the command and its children
until they end; without VTO_TURNOS the command runs at once. The builds also
give way (nice 10) to the tests that run beside them, some of which wait for
a worker thread or another process within a time limit.
"""
import fcntl
import os
import random
import sys
import time

orden = sys.argv[1:]
carpeta = os.environ.get("VTO_TURNOS")
if carpeta:
    turnos = max(1, int(os.environ.get("VTO_NUM_TURNOS") or os.cpu_count() or 1))
    os.makedirs(carpeta, exist_ok=True)
    primero = random.randrange(turnos)
    tomado = None
    # Trying a lock is one system call: a waiting compiler costs next to nothing.
    while tomado is None:
        for k in range(turnos):
            fd = os.open(os.path.join(carpeta, str((primero + k) % turnos)), os.O_RDWR | os.O_CREAT, 0o644)
            try:
                fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                tomado = fd
                break
            except BlockingIOError:
                os.close(fd)
        else:
            time.sleep(0.05)
    os.set_inheritable(tomado, True)
    os.nice(10)
os.execvp(orden[0], orden)
