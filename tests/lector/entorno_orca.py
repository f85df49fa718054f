"""A desktop of the test's own for a screen reader: Xvfb, a session bus (which
starts the AT-SPI bus when asked), a window manager, and Debian's Orca with a
speech server that only logs. Every process it starts, and every one those
start (the AT-SPI bus and its registry, activated by the bus), carries a mark
in its environment, and is ended on the way out by its id."""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
MARCA = "VTO_PRUEBA_ORCA"

# What each program needs, and the Debian package that brings it.
PROGRAMAS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "openbox": "openbox",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
}


class Falta(Exception):
    pass


def ComprobarHerramientas():
    faltan = [paquete for programa, paquete in PROGRAMAS.items() if not shutil.which(programa)]
    for modulo, paquete in (("orca.speechserver", "orca"), ("pyatspi", "python3-pyatspi")):
        r = subprocess.run([sys.executable, "-c", "import " + modulo], capture_output=True)
        if r.returncode != 0:
            faltan.append(paquete)
    if faltan:
        raise Falta("faltan %s: scripts/dependencias.sh pruebas los instala" % " ".join(sorted(set(faltan))))


class Entorno:
    def __init__(self, carpeta, tiempo_limite):
        self.carpeta = carpeta
        self.ejecucion = None
        self.limite = time.monotonic() + tiempo_limite
        self.procesos = []
        self.registro = os.path.join(carpeta, "orca.log")

    def Ruta(self, *partes):
        return os.path.join(self.carpeta, *partes)

    def __enter__(self):
        ComprobarHerramientas()
        if os.path.exists(self.carpeta):
            shutil.rmtree(self.carpeta)
        for d in ("casa", "datos", "config", "cache", "orca"):
            os.makedirs(self.Ruta(d))
        # The buses' sockets need a short path, whatever the build folder's.
        base = tempfile.gettempdir()
        self.ejecucion = tempfile.mkdtemp(prefix="vto-orca-", dir=base if len(base) < 40 else "/tmp")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "DBUS_", "AT_SPI", "XDG_", "DISPLAY", "WAYLAND", "GTK_", "NO_AT_BRIDGE"))}
        env.update(HOME=self.Ruta("casa"), XDG_RUNTIME_DIR=self.ejecucion, XDG_DATA_HOME=self.Ruta("datos"),
                   XDG_CONFIG_HOME=self.Ruta("config"), XDG_CACHE_HOME=self.Ruta("cache"))
        env[MARCA] = self.carpeta
        self.env = env
        try:
            self._Arrancar()
        except BaseException:
            self.Parar()
            raise
        return self

    def __exit__(self, *_):
        self.Parar()

    def Lanzar(self, nombre, orden, **kw):
        salida = open(self.Ruta(nombre + ".out"), "w")
        p = subprocess.Popen(orden, env=kw.pop("env", self.env), stdout=kw.pop("stdout", salida),
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, **kw)
        self.procesos.append(p)
        return p

    def _Arrancar(self):
        # The display number comes back from Xvfb itself: no guess, no clash with another test.
        lectura, escritura = os.pipe()
        self.Lanzar("xvfb", ["Xvfb", "-displayfd", str(escritura), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[escritura])
        os.close(escritura)
        numero = self._LeerLinea(lectura, "Xvfb no dio su pantalla")
        self.env["DISPLAY"] = ":" + numero
        lectura, escritura = os.pipe()
        self.Lanzar("bus", ["dbus-daemon", "--session", "--nofork", "--address=unix:dir=" + self.ejecucion,
                            "--print-address=%d" % escritura], pass_fds=[escritura])
        os.close(escritura)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._LeerLinea(lectura, "el bus de sesión no dio su dirección")
        self.Lanzar("openbox", ["openbox", "--sm-disable"])
        with open(self.Ruta("orca", "user-settings.conf"), "w") as f:
            json.dump({"general": {"firstStart": False, "speechServerFactory": "habla_registrada",
                                   "speechFactoryModules": ["habla_registrada"], "enableBraille": False,
                                   "enableSound": False, "enableKeyEcho": False},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, f)
        entorno_orca = dict(self.env, PYTHONPATH=AQUI)
        self.Lanzar("orca", [sys.executable, os.path.join(AQUI, "lanzar_orca.py"), self.Ruta("orca"), self.registro],
                    env=entorno_orca)
        self.EsperarEnRegistro("ORCA: Startup complete", 30)
        # Orca brought up the AT-SPI bus; this process sends the keys through it.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})

    def _LeerLinea(self, fd, error):
        texto = b""
        while not texto.endswith(b"\n"):
            # Never blocked past the time limit by a program that does not answer.
            listos, _, _ = select.select([fd], [], [], max(0, self.limite - time.monotonic()))
            if not listos:
                os.close(fd)
                raise RuntimeError(error)
            trozo = os.read(fd, 200)
            if not trozo:
                break
            texto += trozo
        os.close(fd)
        if not texto.strip():
            raise RuntimeError(error)
        return texto.decode().strip()

    def Registro(self):
        try:
            with open(self.registro, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def EsperarEnRegistro(self, texto, segundos):
        fin = min(time.monotonic() + segundos, self.limite)
        while time.monotonic() < fin:
            if texto in self.Registro():
                return
            for p in self.procesos:
                if p.poll() is not None:
                    raise RuntimeError("%s terminó antes de tiempo (código %s)" % (p.args[0], p.returncode))
            time.sleep(0.05)
        raise RuntimeError("Orca no llegó a: " + texto)

    def _Marcados(self):
        marca = ("%s=%s" % (MARCA, self.carpeta)).encode()
        propios = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if marca in f.read().split(b"\0"):
                        propios.append(int(pid))
            except OSError:
                pass
        return propios

    def Parar(self):
        # The programs first, the buses and the display last; then whatever the
        # buses started, found by the mark.
        for p in reversed(self.procesos):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        for senal in (signal.SIGTERM, signal.SIGKILL):
            restantes = self._Marcados()
            for pid in restantes:
                try:
                    os.kill(pid, senal)
                except ProcessLookupError:
                    pass
            fin = time.monotonic() + 3
            while restantes and time.monotonic() < fin:
                restantes = [pid for pid in restantes if os.path.exists("/proc/%d" % pid) and not _Zombi(pid)]
                time.sleep(0.05)
            if not restantes:
                break
        if getattr(self, "ejecucion", None):
            shutil.rmtree(self.ejecucion, ignore_errors=True)


def _Zombi(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True
