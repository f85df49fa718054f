#!/usr/bin/env python3
"""How soon a network turn is seen on the other computer, with the real program.

Plays one game for each program and each refresh time given, two processes of
bench's vto_medir_red (one per side) on the shared file, and prints the time
from each move's click on one side to the move on the other side's board:
median and worst over the turns. On two folders (--carpeta1 A --carpeta2 B,
as scripts/pareja-syncthing.sh appends them) it first measures the sync
service's own delay, a file written whole in one folder until it shows in the
other; without them both sides share one local folder.

  scripts/medir-latencia-red.py --programa despues=build/bench/vto_medir_red
      [--programa antes=OTRO] [--tiempos 5,30] [--turnos 20] [--pensar-ms 1000]
      [--pensar-hasta-ms MS] [--semilla 1] [--retardo 20] [--cpu 60]
      [--carpeta1 A --carpeta2 B]

Each side thinks before its move for a time drawn between --pensar-ms and
--pensar-hasta-ms, by default one refresh period and a second more than the
least: a turn then lands anywhere in the other side's countdown, rather than
always at the same point of it.

With --cpu S it measures instead what a waiting side costs: player 2 joins a
game that player 1 never plays, for S seconds, each program and refresh time
at once, and prints the CPU time from /proc/<pid>/stat.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def escribir_entero(ruta, texto):
    """As the game and a sync service do: a temporary beside it, renamed over it."""
    temporal = os.path.join(os.path.dirname(ruta), ".medir.tmp")
    with open(temporal, "wb") as f:
        f.write(texto)
        f.flush()
        os.fsync(f.fileno())
    os.rename(temporal, ruta)


def leer(ruta):
    try:
        with open(ruta, "rb") as f:
            return f.read()
    except OSError:
        return None


def esperar_contenido(ruta, texto, limite=120):
    hasta = time.monotonic() + limite
    while leer(ruta) != texto:
        if time.monotonic() > hasta:
            sys.exit("medir-latencia-red: %s no llegó en %d s" % (ruta, limite))
        time.sleep(0.001)


def cifras(muestras):
    return "mediana %.3f s, peor %.3f s, mejor %.3f s (%d)" % (
        statistics.median(muestras), max(muestras), min(muestras), len(muestras))


def retardo_sincronizacion(carpetas, veces, pausa):
    muestras = []
    for i in range(veces):
        origen, destino = carpetas[i % 2], carpetas[1 - i % 2]
        texto = ("retardo %d %s\r\n" % (i, "x" * 400)).encode()
        inicio = time.monotonic()
        escribir_entero(os.path.join(origen, "retardo.txt"), texto)
        esperar_contenido(os.path.join(destino, "retardo.txt"), texto)
        muestras.append(time.monotonic() - inicio)
        time.sleep(pausa)
    return muestras


def entorno():
    e = dict(os.environ)
    e.setdefault("QT_QPA_PLATFORM", "offscreen")
    return e


def preparar(programa, carpetas, nombre):
    rutas = [os.path.join(c, nombre) for c in carpetas]
    subprocess.run([programa, "--preparar", rutas[0]], check=True, env=entorno(), stderr=subprocess.DEVNULL)
    esperar_contenido(rutas[1], leer(rutas[0]))
    return rutas


def jugar(programa, carpetas, nombre, tiempo, turnos, pensar, semilla):
    rutas = preparar(programa, carpetas, nombre)
    lados = [subprocess.Popen([programa, "--lado", str(lado), "--archivo", rutas[lado - 1], "--turnos", str(turnos),
                               "--tiempo-red", str(tiempo), "--pensar-ms", str(pensar[0]),
                               "--pensar-hasta-ms", str(pensar[1]), "--semilla", str(semilla)],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=entorno())
             for lado in (1, 2)]
    hechos, vistos = {}, {}
    for lado, p in zip((1, 2), lados):
        salida, errores = p.communicate()
        if p.returncode != 0:
            sys.exit("medir-latencia-red: el lado %d terminó con %d:\n%s" % (lado, p.returncode, errores))
        for linea in salida.splitlines():
            que, turno, ns = linea.split()
            (hechos if que == "hecho" else vistos)[int(turno)] = int(ns) / 1e9
    return [vistos[n] - hechos[n] for n in sorted(hechos)]


def cpu(programas, tiempos, segundos):
    carpeta = tempfile.mkdtemp(prefix="vto-medir-cpu-")
    procesos = []
    for nombre, programa in programas:
        for tiempo in tiempos:
            ruta = preparar(programa, [carpeta, carpeta], "cpu-%s-%d.txt" % (nombre, tiempo))[0]
            p = subprocess.Popen([programa, "--lado", "2", "--archivo", ruta, "--tiempo-red", str(tiempo),
                                  "--esperar", str(segundos)],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=entorno())
            procesos.append((nombre, tiempo, p))
    for nombre, tiempo, p in procesos:
        salida, _ = p.communicate()
        print("%s, TiempoRed %d: %s" % (nombre, tiempo, salida.strip()))


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--programa", action="append", required=True, help="NOMBRE=RUTA de vto_medir_red")
    a.add_argument("--tiempos", default="5,30")
    a.add_argument("--turnos", type=int, default=20)
    a.add_argument("--pensar-ms", type=int, default=1000)
    a.add_argument("--pensar-hasta-ms", type=int)
    a.add_argument("--semilla", type=int, default=1)
    a.add_argument("--retardo", type=int, default=20)
    a.add_argument("--cpu", type=int, default=0)
    a.add_argument("--carpeta1")
    a.add_argument("--carpeta2")
    o = a.parse_args()
    programas = [p.split("=", 1) for p in o.programa]
    tiempos = [int(t) for t in o.tiempos.split(",")]
    if o.cpu:
        cpu(programas, tiempos, o.cpu)
        return
    if o.carpeta1 and o.carpeta2:
        carpetas = [o.carpeta1, o.carpeta2]
        print("sincronización, de una carpeta a la otra:", cifras(retardo_sincronizacion(carpetas, o.retardo, 1.0)))
    else:
        local = tempfile.mkdtemp(prefix="vto-medir-red-")
        carpetas = [local, local]
        print("una carpeta local para los dos lados")
    sys.stdout.flush()
    for nombre, programa in programas:
        for tiempo in tiempos:
            muestras = jugar(programa, carpetas, "latencia-%s-%d.txt" % (nombre, tiempo), tiempo, o.turnos,
                             (o.pensar_ms, o.pensar_hasta_ms or o.pensar_ms + (tiempo + 1) * 1000), o.semilla)
            print("%s, TiempoRed %d: %s" % (nombre, tiempo, cifras(muestras)))
            print("  " + " ".join("%.3f" % m for m in muestras))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
