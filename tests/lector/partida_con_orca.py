#!/usr/bin/python3
"""A blind player's game against the computer, with keys only, under Debian's
Orca on a desktop of the test's own: the armies are set out, the game is
played to the win, and every step waits for what Orca must say. Orca's
debug file keeps each utterance as a "SPEECH OUTPUT" line; what was said is
written to dicho.txt in the work folder. Missing tools fail the test."""

import argparse
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from entorno_orca import Entorno, Falta  # noqa: E402

DERECHA, IZQUIERDA, ARRIBA, ABAJO = 0xFF53, 0xFF51, 0xFF52, 0xFF54
ESPACIO, TAB, INTRO, FIN = 0x20, 0xFF09, 0xFF0D, 0xFF57
MAYUSCULAS, CONTROL, ALT = 1 << 0, 1 << 2, 1 << 3
# Player 2 is the computer at level 1, one move per turn.
CONFIGURACION = "0;0;10;1;1;1;\r\n"
ESPERA_PASO = 20


def Dichos(registro):
    """The utterances in Orca's debug file, in order; a line broken in the
    file goes on in the lines indented under it."""
    lineas = []
    for linea in registro.splitlines():
        if linea.startswith(" " * 18) and lineas:
            lineas[-1] += "\n" + linea[18:]
        else:
            lineas.append(linea)
    dichos = []
    for linea in lineas:
        _, marca, resto = linea.partition("SPEECH OUTPUT: '")
        if not marca:
            continue
        m = re.match(r"(.*)'(?: voice=\S+)?(\{.*\})?$", resto, re.S)
        if m:
            dichos.append(m.group(1))
    return dichos


class Jugador:
    def __init__(self, entorno):
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi

        self.atspi = Atspi
        self.entorno = entorno
        self.vistos = 0
        self.transcripcion = []

    def Tecla(self, tecla, modificadores=0):
        a = self.atspi
        if modificadores:
            a.generate_keyboard_event(modificadores, None, a.KeySynthType.LOCKMODIFIERS)
        a.generate_keyboard_event(tecla, None, a.KeySynthType.SYM)
        if modificadores:
            a.generate_keyboard_event(modificadores, None, a.KeySynthType.UNLOCKMODIFIERS)

    def Paso(self, nombre, teclas, *esperados):
        """Presses the keys, then waits until Orca has said each expected text
        (a part of one utterance, or a pattern, in this order) after they were
        pressed; what was still being said before does not count."""
        self.transcripcion.append("# " + nombre)
        self.vistos = len(Dichos(self.entorno.Registro()))
        for t in teclas:
            self.Tecla(*(t if isinstance(t, tuple) else (t,)))
        fin = min(time.monotonic() + ESPERA_PASO, self.entorno.limite)
        while True:
            nuevos = Dichos(self.entorno.Registro())[self.vistos:]
            faltan = list(esperados)
            usados = 0
            for i, dicho in enumerate(nuevos):
                if faltan and (faltan[0].search(dicho) if isinstance(faltan[0], re.Pattern) else faltan[0] in dicho):
                    faltan.pop(0)
                    usados = i + 1
            if not faltan:
                # What came after the last one expected belongs to the next step.
                self.transcripcion.extend(nuevos[:usados])
                self.vistos += usados
                return nuevos[:usados]
            if time.monotonic() > fin:
                self.transcripcion.extend(nuevos)
                raise AssertionError("%s: Orca no dijo %r; dijo:\n  %s" % (nombre, faltan[0], "\n  ".join(nuevos)))
            time.sleep(0.05)

    def Silencio(self, nombre, segundos, prohibido):
        """Waits, and fails if Orca says what it must not meanwhile."""
        time.sleep(segundos)
        nuevos = Dichos(self.entorno.Registro())[self.vistos:]
        self.transcripcion.extend(nuevos)
        self.vistos += len(nuevos)
        for dicho in nuevos:
            if prohibido.search(dicho):
                raise AssertionError("%s: Orca dijo %r" % (nombre, dicho))


def Jugar(entorno, programa):
    carpeta = entorno.Ruta("juego")
    shutil.copytree(programa, carpeta, ignore=shutil.ignore_patterns("jguardados", "plantillas"))
    with open(os.path.join(carpeta, "VelmoraTarvonOTZ.cfg"), "w", newline="") as f:
        f.write(CONFIGURACION)
    j = Jugador(entorno)
    # The platform and the bridge a player's desktop gives: X11, and the screen reader's bus.
    env = dict(entorno.env, QT_QPA_PLATFORM="xcb")
    entorno.Lanzar("juego", [os.path.join(carpeta, "velmora-tarvon-ostrenza")], env=env)
    try:
        j.Paso("los créditos", [], "Equipo de desarrollo", "Aceptar")
        # The main window, by its name and the screen reader's word for a frame.
        j.Paso("cerrar los créditos", [INTRO], re.compile(r"^Velmora - Tarvon - Ostrenza \w+\.$"))
        j.Paso("Nuevo Juego", [(ord("n"), CONTROL)], "Cuadro: 21 (5,1)")
        j.Paso("elegir la bandera con su tecla", [ord("5")], "Unidad elegida: Bandera.")
        j.Paso("el cursor", [ARRIBA], "Cuadro: 16 (4,1)")
        j.Paso("colocar", [ESPACIO], "Unidad colocada: Bandera en el cuadro 16 (4,1), y su pareja del Jugador 2 "
               "en el cuadro 10 (2,5).")
        # One key at a time, as a player who listens: Orca drops a notification
        # that the next one makes obsolete before it is spoken.
        j.Paso("el elefante", [ord("3")], "Unidad elegida: Elefante.")
        for casilla in (17, 18, 19, 20):
            j.Paso("a la derecha", [DERECHA], "Cuadro: %d (4,%d)" % (casilla, casilla - 15))
        j.Paso("colocarlo", [ESPACIO], "Unidad colocada: Elefante en el cuadro 20 (4,5), y su pareja del Jugador 2 "
               "en el cuadro 6 (2,1).")
        j.Paso("la infantería", [ord("1")], "Unidad elegida: Infantería.")
        j.Paso("abajo", [ABAJO], "Cuadro: 25 (5,5)")
        j.Paso("colocarla", [ESPACIO], "Unidad colocada: Infantería en el cuadro 25 (5,5)")
        j.Paso("a la izquierda", [IZQUIERDA], "Cuadro: 24 (5,4)")
        j.Paso("otra más", [ESPACIO], "Unidad colocada: Infantería en el cuadro 24 (5,4)")
        j.Paso("hacia atrás, al botón Iniciar", [(TAB, MAYUSCULAS)], "Iniciar")
        j.Paso("la pregunta", [ESPACIO], "¿Iniciar el juego con la disposición actual")
        j.Paso("Sí", [(TAB, MAYUSCULAS)], "Sí")
        j.Paso("el Tablero", [ESPACIO], "Cuadro: 21 (5,1)")
        j.Paso("arriba", [ARRIBA], "Bandera del Jugador 1, Cuadro: 16 (4,1)")
        for casilla in (17, 18, 19):
            j.Paso("a la derecha", [DERECHA], "Cuadro: %d (4,%d)" % (casilla, casilla - 15))
        j.Paso("el elefante", [DERECHA], "Elefante del Jugador 1, Cuadro: 20 (4,5)")
        j.Paso("elegir el elefante", [ESPACIO], "Elefante del Jugador 1, Cuadro: 20 (4,5), seleccionada")
        j.Paso("el destino", [ARRIBA], "Cuadro: 15 (3,5), destino posible")
        j.Paso("mover, y la respuesta de la computadora", [ESPACIO],
               "Jugador 1 mueve Elefante del cuadro 20 (4,5) al cuadro 15 (3,5). Turno del Jugador 2.",
               "Jugador 2 (computadora) mueve ")
        ultimo = j.transcripcion[-1]
        if not ultimo.endswith(" Turno del Jugador 1."):
            raise AssertionError("la jugada de la computadora no dice de quién es el turno: " + ultimo)
        j.Paso("deshacer", [(ord("z"), CONTROL)], "Jugada deshecha. Turno del Jugador 1.")
        j.Paso("rehacer", [(ord("y"), CONTROL)], "Jugador 1 mueve Elefante del cuadro 20 (4,5) al cuadro 15 (3,5). "
               "Jugador 2 (computadora) mueve ")
        j.Paso("la lista de movimientos", [(ord("l"), CONTROL)], "Lista de Movimientos", "2. Jugador 2: ")
        j.Paso("la jugada anterior", [IZQUIERDA], "Viendo la jugada 1 de 2")
        j.Paso("volver al presente", [FIN], "La partida, ahora.")
        j.Paso("de vuelta al Tablero", [TAB], "Tablero")
        j.Paso("el menú Juego", [(ord("j"), ALT)], "Guardar Juego")
        j.Paso("bajar a la sugerencia", [ABAJO], "Sugerir Movimiento")
        j.Paso("pedirla", [INTRO], "Sugerencia: mover ")
        # Closing the menu activates the main window again a moment later; its
        # name must not be said over the hint, nor take the screen reader's focus.
        j.Silencio("tras la sugerencia", 0.7, re.compile(r"^Velmora - Tarvon - Ostrenza \w+\.$"))
        j.Paso("elegir otra vez", [ESPACIO], "Elefante del Jugador 1, Cuadro: 15 (3,5), seleccionada")
        j.Paso("la bandera enemiga", [ARRIBA], "Bandera del Jugador 2, Cuadro: 10 (2,5), destino posible")
        j.Paso("capturarla: el final", [ESPACIO],
               "Jugador 1 mueve Elefante del cuadro 15 (3,5) al cuadro 10 (2,5) y captura Bandera del Jugador 2. "
               "Gana el Jugador 1.", "JUGADOR -1- HA CONQUISTADO la Bandera")
    finally:
        with open(entorno.Ruta("dicho.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(j.transcripcion) + "\n")


def main():
    argumentos = argparse.ArgumentParser(description=__doc__)
    argumentos.add_argument("--programa", required=True, help="la carpeta portátil del juego")
    argumentos.add_argument("--trabajo", required=True, help="carpeta de trabajo, que se vacía")
    argumentos.add_argument("--limite", type=float, default=100, help="segundos para todo")
    a = argumentos.parse_args()
    inicio = time.monotonic()
    try:
        with Entorno(os.path.abspath(a.trabajo), a.limite) as entorno:
            Jugar(entorno, a.programa)
    except Falta as e:
        print("FALLO:", e, file=sys.stderr)
        return 1
    except (AssertionError, RuntimeError) as e:
        print("FALLO:", e, file=sys.stderr)
        print("Lo dicho y el registro de Orca están en", a.trabajo, file=sys.stderr)
        return 1
    print("Orca lo dijo todo, en %.1f s; lo dicho está en %s" % (time.monotonic() - inicio,
                                                                  os.path.join(a.trabajo, "dicho.txt")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
