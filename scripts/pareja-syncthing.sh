#!/usr/bin/env bash
# Two Syncthing devices on this machine, each with its own home and its own
# folder, sharing that folder with each other over loopback only: no global or
# local discovery, no relays, no NAT, no web interface. Then runs a command
# with the two folders as its last two arguments and stops both devices.
#
#   scripts/pareja-syncthing.sh [--limite SEGUNDOS] ORDEN [ARGUMENTOS...]
#
# The command gets "--carpeta1 CARPETA_A --carpeta2 CARPETA_B" appended. Its
# exit status is the script's; 3 means the pair could not be set up, or a
# device went while the command ran. Every process started here is stopped on
# the way out, whatever happens.
set -euo pipefail

limite=900
if [ "${1:-}" = "--limite" ]; then
  limite=$2
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "uso: $0 [--limite SEGUNDOS] ORDEN [ARGUMENTOS...]" >&2
  exit 2
fi
for falta in syncthing python3 timeout; do
  if ! command -v "$falta" >/dev/null; then
    echo "pareja-syncthing: falta '$falta' (scripts/dependencias.sh pruebas lo instala)" >&2
    exit 3
  fi
done

base=$(mktemp -d "${TMPDIR:-/tmp}/vto-syncthing.XXXXXX")
pids=()
terminar() {
  local estado=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    # A device that ignores the polite signal within five seconds is ended.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "$estado" -ne 0 ] && [ -z "${VTO_CONSERVAR_SYNCTHING:-}" ]; then
    for d in a b; do
      [ -f "$base/$d/registro" ] && { echo "--- registro de syncthing $d (final)" >&2; tail -n 20 "$base/$d/registro" >&2; }
    done
  fi
  if [ -z "${VTO_CONSERVAR_SYNCTHING:-}" ]; then rm -rf "$base"; else echo "pareja-syncthing: queda $base" >&2; fi
  exit "$estado"
}
trap terminar EXIT
trap 'exit 130' INT TERM

fallar() {
  echo "pareja-syncthing: $*" >&2
  exit 3
}

# Two free loopback ports, one per device.
read -r puerto_a puerto_b < <(python3 - <<'EOF'
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*(x.getsockname()[1] for x in s))
EOF
)

for d in a b; do
  mkdir -p "$base/$d" "$base/carpeta-$d/.stfolder"
  syncthing generate --home="$base/$d" --no-default-folder --skip-port-probing >"$base/$d/generar" 2>&1 ||
    fallar "syncthing generate falló: $(cat "$base/$d/generar")"
done
id_a=$(syncthing serve --home="$base/a" --device-id)
id_b=$(syncthing serve --home="$base/b" --device-id)

# Each config names both devices, the other at its loopback port, and the one
# folder; everything that would reach beyond this machine is off.
configurar() {
  python3 - "$@" <<'EOF'
import sys, xml.etree.ElementTree as ET
ruta, propio, puerto, otro, puerto_otro, carpeta = sys.argv[1:]
arbol = ET.parse(ruta)
raiz = arbol.getroot()
def poner(padre, nombre, valor):
    e = padre.find(nombre)
    if e is None:
        e = ET.SubElement(padre, nombre)
    e.text = valor
gui = raiz.find("gui")
gui.set("enabled", "false")
opciones = raiz.find("options")
for nombre, valor in [("listenAddress", "tcp://127.0.0.1:%s" % puerto), ("globalAnnounceEnabled", "false"),
                      ("localAnnounceEnabled", "false"), ("relaysEnabled", "false"), ("natEnabled", "false"),
                      ("urAccepted", "-1"), ("autoUpgradeIntervalH", "0"), ("startBrowser", "false"),
                      ("crashReportingEnabled", "false"), ("reconnectionIntervalS", "1"),
                      ("minHomeDiskFree", "0"), ("setLowPriority", "false")]:
    poner(opciones, nombre, valor)
opciones.find("minHomeDiskFree").set("unit", "%")
dispositivo = ET.SubElement(raiz, "device", {"id": otro, "name": "otro", "compression": "never",
                                            "introducer": "false", "skipIntroductionRemovals": "false",
                                            "introducedBy": ""})
poner(dispositivo, "address", "tcp://127.0.0.1:%s" % puerto_otro)
poner(dispositivo, "paused", "false")
poner(dispositivo, "autoAcceptFolders", "false")
carpeta_e = ET.Element("folder", {"id": "vto-red", "label": "vto-red", "path": carpeta, "type": "sendreceive",
                                  "rescanIntervalS": "60", "fsWatcherEnabled": "true", "fsWatcherDelayS": "1",
                                  "ignorePerms": "false", "autoNormalize": "true"})
poner(carpeta_e, "filesystemType", "basic")
for d in (propio, otro):
    ET.SubElement(carpeta_e, "device", {"id": d, "introducedBy": ""})
minimo = ET.SubElement(carpeta_e, "minDiskFree", {"unit": "%"})
minimo.text = "0"
poner(carpeta_e, "markerName", ".stfolder")
poner(carpeta_e, "maxConflicts", "-1")
raiz.insert(0, carpeta_e)
arbol.write(ruta)
EOF
}
configurar "$base/a/config.xml" "$id_a" "$puerto_a" "$id_b" "$puerto_b" "$base/carpeta-a"
configurar "$base/b/config.xml" "$id_b" "$puerto_b" "$id_a" "$puerto_a" "$base/carpeta-b"

for d in a b; do
  STNODEFAULTFOLDER=1 syncthing serve --home="$base/$d" --no-browser --no-restart --no-upgrade \
    --logfile="$base/$d/registro" >/dev/null 2>&1 &
  pids+=($!)
done

# Ready when a file written on each side shows on the other.
esperar() {
  local archivo=$1 hasta=$((SECONDS + 90))
  until [ -f "$archivo" ]; do
    [ $SECONDS -lt $hasta ] || fallar "la pareja no sincroniza ($archivo no llegó en 90 s)"
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null || fallar "un syncthing terminó al arrancar"; done
    sleep 0.2
  done
}
echo a >"$base/carpeta-a/prueba-a"
esperar "$base/carpeta-b/prueba-a"
echo b >"$base/carpeta-b/prueba-b"
esperar "$base/carpeta-a/prueba-b"
rm -f "$base/carpeta-a/prueba-a" "$base/carpeta-a/prueba-b"
for _ in $(seq 100); do
  [ -e "$base/carpeta-b/prueba-a" ] || [ -e "$base/carpeta-b/prueba-b" ] || break
  sleep 0.1
done

# A device that goes while the command runs would leave it waiting out its
# limit for turns that never cross: the command is stopped at once instead.
set +e
timeout --kill-after=10 "$limite" "$@" --carpeta1 "$base/carpeta-a" --carpeta2 "$base/carpeta-b" &
orden=$!
caido=""
while [ -z "$caido" ] && kill -0 "$orden" 2>/dev/null; do
  for i in 0 1; do
    kill -0 "${pids[$i]}" 2>/dev/null || caido=$([ "$i" -eq 0 ] && echo a || echo b)
  done
  [ -n "$caido" ] || sleep 0.5
done
if [ -n "$caido" ]; then
  # timeout hands the signal on to the command's whole process group.
  kill -TERM "$orden" 2>/dev/null
  wait "$orden"
  echo "pareja-syncthing: el syncthing $caido terminó mientras corría la orden; se detuvo la orden" >&2
  exit 3
fi
wait "$orden"
estado=$?
set -e
[ $estado -eq 124 ] && echo "pareja-syncthing: la orden no terminó en $limite s" >&2
exit $estado
