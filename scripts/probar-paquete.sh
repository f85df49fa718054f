#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks its
# contents and dependencies and has Debian's lintian check it, installs it
# with dpkg into a scratch root and starts the installed game under Xvfb as
# an ordinary user until its credits box shows.
set -euo pipefail
build=$(readlink -f "$1")
fallo() { echo "PAQUETE: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/velmora-tarvon-ostrenza_*.deb | head -n 1)
[ -f "$deb" ] || fallo "no se generó el paquete"

contenido=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/games/velmora-tarvon-ostrenza \
         ./usr/lib/velmora-tarvon-ostrenza/velmora-tarvon-ostrenza \
         ./usr/lib/velmora-tarvon-ostrenza/VelmoraTarvonOTZ.cfg \
         ./usr/lib/velmora-tarvon-ostrenza/img/5x5.jpg \
         ./usr/lib/velmora-tarvon-ostrenza/img/gen_j2.jpg \
         ./usr/lib/velmora-tarvon-ostrenza/img/5x5@2x.jpg \
         ./usr/lib/velmora-tarvon-ostrenza/img/gen_j2@2x.jpg \
         ./usr/lib/velmora-tarvon-ostrenza/ico/tiempo.ico \
         ./usr/lib/velmora-tarvon-ostrenza/ico/adelante.ico \
         ./usr/share/applications/io.github.velmora_tarvon_ostrenza.desktop \
         ./usr/share/applications/org.example.VelmoraTarvonOstrenza.desktop \
         ./usr/share/metainfo/io.github.velmora_tarvon_ostrenza.metainfo.xml \
         ./usr/share/man/man6/velmora-tarvon-ostrenza.6.gz \
         ./usr/share/man/es/man6/velmora-tarvon-ostrenza.6.gz \
         ./usr/share/doc/velmora-tarvon-ostrenza/changelog.gz \
         ./usr/share/icons/hicolor/scalable/apps/velmora-tarvon-ostrenza.svg \
         ./usr/share/icons/hicolor/48x48/apps/velmora-tarvon-ostrenza.png \
         ./usr/share/doc/velmora-tarvon-ostrenza/copyright; do
  grep -qxF "$f" <<<"$contenido" || fallo "falta $f"
done

dependencias=$(dpkg-deb -f "$deb" Depends)
for d in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n; do
  grep -q "$d" <<<"$dependencias" || fallo "falta la dependencia $d en: $dependencias"
done

# Every error and warning fails; what lintian says besides is shown.
command -v lintian >/dev/null || fallo "falta lintian: scripts/dependencias.sh pruebas lo instala"
lintian --fail-on error,warning --display-info "$deb" || fallo "lintian encontró errores o advertencias"

raiz=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; chmod -R u+w "$raiz" 2>/dev/null; rm -rf "$raiz"' EXIT
# dpkg itself installs it, into a root with a package database of its own;
# the libraries it depends on are this system's.
mkdir -p "$raiz/sistema/var/lib/dpkg/info" "$raiz/sistema/var/lib/dpkg/updates"
touch "$raiz/sistema/var/lib/dpkg/status"
dpkg --root="$raiz/sistema" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$raiz/dpkg.log" 2>&1 ||
  { cat "$raiz/dpkg.log" >&2; fallo "dpkg no instaló el paquete"; }
desktop-file-validate "$raiz"/sistema/usr/share/applications/*.desktop
appstreamcli validate --no-net "$raiz"/sistema/usr/share/metainfo/*.xml >/dev/null
# The manual page, in English and in Spanish. (man looks into the languages'
# folders of a MANPATH, not of a -M folder.)
for par in "en NAME" "es NOMBRE"; do
  read -r idioma titulo <<<"$par"
  LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$raiz/sistema/usr/share/man" man -L "$idioma" --warnings -E UTF-8 \
    velmora-tarvon-ostrenza >"$raiz/manual" 2>"$raiz/manual.err" ||
    fallo "man velmora-tarvon-ostrenza ($idioma): $(cat "$raiz/manual.err")"
  [ ! -s "$raiz/manual.err" ] || fallo "man velmora-tarvon-ostrenza ($idioma): $(cat "$raiz/manual.err")"
  grep -qx "$titulo" "$raiz/manual" || fallo "la página de manual ($idioma) no tiene la sección $titulo"
done

# An ordinary user cannot write into the installed program folder, so the
# game keeps its data in the user's folder.
mkdir -p "$raiz/casa"
chmod 755 "$raiz"
usuario=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$raiz/casa"
  usuario=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  # Unpacked by this user, the folder would be the user's own, and the game
  # would keep its data beside itself as a portable copy does.
  chmod -R a-w "$raiz/sistema"
fi
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -ac -screen 0 1280x1024x24 3>"$raiz/pantalla" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 50); do [ -s "$raiz/pantalla" ] && break; sleep 0.1; done
pantalla=:$(head -n 1 "$raiz/pantalla")
# In the C locale the game speaks Spanish, whatever the caller's language.
DISPLAY=$pantalla QT_QPA_PLATFORM=xcb HOME="$raiz/casa" XDG_DATA_HOME="$raiz/casa/datos" \
  LANG=C LC_ALL= LC_MESSAGES= "${usuario[@]}" "$raiz/sistema/usr/games/velmora-tarvon-ostrenza" >/dev/null 2>&1 &
juego=$!
# The game's windows are found by their class, which is plain ASCII, and their
# titles read with xprop, which prints any other byte as an octal escape: both
# work in every locale, C and POSIX included, where xwininfo cannot print a
# title holding "·".
titulos() {
  local ventana
  for ventana in $(DISPLAY=$pantalla LC_ALL=C xwininfo -root -tree 2>/dev/null |
                   awk '/\("velmora-tarvon-ostrenza" / {print $1}'); do
    DISPLAY=$pantalla LC_ALL=C xprop -id "$ventana" _NET_WM_NAME 2>/dev/null || true
  done
}
visto=no
for _ in $(seq 1 120); do
  sleep 0.25
  if titulos | grep -q "Equipo de desarrollo"; then visto=si; break; fi
done
kill "$juego" 2>/dev/null || true
wait "$juego" 2>/dev/null || true
[ "$visto" = si ] || fallo "el juego instalado no mostró el cuadro de créditos"
[ -d "$raiz/casa/datos/velmora-tarvon-ostrenza/jguardados" ] || fallo "no creó las carpetas de datos del usuario"
[ ! -e "$raiz/sistema/usr/lib/velmora-tarvon-ostrenza/jguardados" ] || fallo "escribió en la carpeta del programa"

echo "Paquete $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB; depende de: $dependencias"
