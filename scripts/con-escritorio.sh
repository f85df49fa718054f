#!/usr/bin/env bash
# Runs a command on a virtual screen of the given size with a real window
# manager (Openbox), so that windows get the title bars and frames of a
# desktop; offscreen Qt draws none. The command sees DISPLAY and
# QT_QPA_PLATFORM=xcb. Its exit status is the script's; 3 means the screen or
# the window manager could not be started.
#
#   scripts/con-escritorio.sh ANCHOxALTO ORDEN [ARGUMENTOS...]
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "uso: $0 ANCHOxALTO ORDEN [ARGUMENTOS...]" >&2
  exit 2
fi
tamano=$1
shift
for falta in Xvfb openbox; do
  if ! command -v "$falta" >/dev/null; then
    echo "con-escritorio: falta '$falta' (scripts/dependencias.sh pruebas lo instala)" >&2
    exit 3
  fi
done

servidor=""
gestor=""
terminar() {
  [ -n "$gestor" ] && kill "$gestor" 2>/dev/null || true
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap terminar EXIT

# A display number of our own: Xvfb writes the one it took to the pipe.
exec {pantalla}< <(Xvfb -displayfd 1 -screen 0 "${tamano}x24" -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ servidor <&"$pantalla"
if ! read -r -t 20 numero <&"$pantalla"; then
  echo "con-escritorio: Xvfb no arrancó" >&2
  exit 3
fi
export DISPLAY=":$numero"
openbox --sm-disable >/dev/null 2>&1 &
gestor=$!
# The window manager is ready once it has taken the root window's selection;
# on a busy machine that may take a while.
listo=0
for _ in $(seq 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    listo=1
    break
  fi
  sleep 0.1
done
if [ "$listo" -ne 1 ]; then
  echo "con-escritorio: openbox no tomó la pantalla en 30 s" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
"$@"
