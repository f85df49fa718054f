#!/usr/bin/env bash
# Installs whatever Debian 12 packages the game needs and are missing, through
# sudo when not root. Usage: scripts/dependencias.sh [juego|pruebas]
set -euo pipefail

paquetes=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n qt6-qpa-plugins
  fonts-liberation fonts-dejavu-core
  xvfb xauth
)
if [ "${1:-juego}" = pruebas ]; then
  paquetes+=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev
    desktop-file-utils appstream dpkg-dev file x11-utils
    syncthing python3
  )
fi

faltan=()
for p in "${paquetes[@]}"; do
  estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$estado" = "install ok installed" ] || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo_si_hace_falta=()
[ "$(id -u)" -eq 0 ] || sudo_si_hace_falta=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_si_hace_falta[@]}" apt-get update -qq
"${sudo_si_hace_falta[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
