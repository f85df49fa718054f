#!/usr/bin/env python3
"""No two files of src/ include each other, directly or through others.

Follows every #include "..." of src/*/*.h and src/*/*.cpp, named from the
file's own folder or from src/, and fails naming the first circle it finds.

  sin_ciclos.py CARPETA_SRC
"""
import os
import re
import sys

INCLUIR = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def incluidos(raiz, archivo):
    with open(os.path.join(raiz, archivo), encoding="utf-8") as f:
        texto = f.read()
    for nombre in INCLUIR.findall(texto):
        for base in (os.path.dirname(archivo), ""):
            candidato = os.path.normpath(os.path.join(base, nombre))
            if os.path.isfile(os.path.join(raiz, candidato)):
                yield candidato
                break


def main():
    raiz = sys.argv[1]
    archivos = sorted(
        os.path.relpath(os.path.join(d, n), raiz)
        for d, _, nombres in os.walk(raiz)
        for n in nombres
        if n.endswith((".h", ".cpp"))
    )
    grafo = {a: sorted(set(incluidos(raiz, a))) for a in archivos}
    # Depth-first, with the files on the current path: meeting one again is a circle.
    estado = {}
    camino = []

    def visitar(a):
        estado[a] = "en curso"
        camino.append(a)
        for b in grafo.get(a, []):
            if estado.get(b) == "en curso":
                circulo = camino[camino.index(b):] + [b]
                print("se incluyen en círculo: " + " -> ".join(circulo), file=sys.stderr)
                return False
            if b not in estado and not visitar(b):
                return False
        camino.pop()
        estado[a] = "hecho"
        return True

    for a in archivos:
        if a not in estado and not visitar(a):
            return 1
    print(f"{len(archivos)} archivos, ningún círculo de inclusiones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
