#!/usr/bin/env bash
# Installs whatever Debian 12 packages are needed and missing, through sudo
# when not root. Usage: scripts/dependencias.sh [juego|paquete|pruebas]
#   juego:   to build and play the game (./jugar.sh)
#   paquete: that, and what cpack needs to make the Debian package
#   pruebas: all of it, and what every test needs (./probar.sh)
set -euo pipefail

uso=${1:-juego}
case $uso in
  juego | paquete | pruebas) ;;
  *) echo "uso: $0 [juego|paquete|pruebas]" >&2; exit 2 ;;
esac

paquetes=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  fonts-liberation fonts-dejavu-core
  xvfb xauth
)
# cpack finds the package's library dependencies with dpkg-shlibdeps and file.
[ "$uso" = juego ] || paquetes+=(dpkg-dev file)
if [ "$uso" = pruebas ]; then
  paquetes+=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev clang-format
    desktop-file-utils appstream x11-utils lintian man-db
    locales
    syncthing python3
    orca python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-daemon openbox
  )
fi

faltan=()
for p in "${paquetes[@]}"; do
  estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$estado" = "install ok installed" ] || faltan+=("$p")
done

sudo_si_hace_falta=()
[ "$(id -u)" -eq 0 ] || sudo_si_hace_falta=(sudo)
if [ ${#faltan[@]} -gt 0 ]; then
  # A fresh Debian 12 installed with a root password has no sudo.
  if [ ${#sudo_si_hace_falta[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    echo "Faltan paquetes de Debian y no hay sudo para instalarlos. Como root:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${faltan[*]}" >&2
    exit 1
  fi
  echo "Instalando: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_si_hace_falta[@]}" apt-get update -qq
  "${sudo_si_hace_falta[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

# The settings are tested under the players' own locale, whose decimal point
# is a comma. (The test can also compile it into its own folder, which is
# what it does where this cannot be done.)
if [ "$uso" = pruebas ] && ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8' &&
  { [ ${#sudo_si_hace_falta[@]} -eq 0 ] || command -v sudo >/dev/null; }; then
  echo "Generando el locale es_ES.UTF-8"
  "${sudo_si_hace_falta[@]}" localedef -i es_ES -f UTF-8 es_ES.UTF-8 || echo "No se pudo generar es_ES.UTF-8"
fi
