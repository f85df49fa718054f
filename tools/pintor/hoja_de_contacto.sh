#!/bin/sh
# Contact sheet of the rendered pictures, to look at them the way the game
# shows them: units sit 140 twips inside their squares, squares are 1180 apart.
#   tools/pintor/hoja_de_contacto.sh <carpeta de compilación> <salida.png>
set -eu
compilacion=$1
salida=$2
img=$compilacion/juego/img
ico=$compilacion/juego/ico
hicolor=$compilacion/icono/hicolor
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Pixel position of the unit picture in square (fila, columna).
posicion() {
    echo "+$(( (($2 - 1) * 1180 + 140 + 7) / 15 ))+$(( (($1 - 1) * 1180 + 140 + 7) / 15 ))"
}

# Board 5x5: an opening; board 8x8: a game under way.
convert "$img/5x5.jpg" \
    "$img/gen_j2.jpg" -geometry "$(posicion 1 3)" -composite \
    "$img/ban_j2.jpg" -geometry "$(posicion 1 2)" -composite \
    "$img/ele_j2.jpg" -geometry "$(posicion 1 4)" -composite \
    "$img/inf_j2.jpg" -geometry "$(posicion 2 2)" -composite \
    "$img/cab_j2.jpg" -geometry "$(posicion 2 4)" -composite \
    "$img/inf_j1.jpg" -geometry "$(posicion 4 4)" -composite \
    "$img/cab_j1.jpg" -geometry "$(posicion 4 2)" -composite \
    "$img/gen_j1.jpg" -geometry "$(posicion 5 3)" -composite \
    "$img/ban_j1.jpg" -geometry "$(posicion 5 4)" -composite \
    "$img/ele_j1.jpg" -geometry "$(posicion 5 2)" -composite \
    "$tmp/tablero5.png"
convert "$img/8x8.jpg" \
    "$img/ban_j2.jpg" -geometry "$(posicion 1 5)" -composite \
    "$img/gen_j2.jpg" -geometry "$(posicion 1 4)" -composite \
    "$img/ele_j2.jpg" -geometry "$(posicion 2 3)" -composite \
    "$img/inf_j2.jpg" -geometry "$(posicion 2 6)" -composite \
    "$img/cab_j2.jpg" -geometry "$(posicion 4 5)" -composite \
    "$img/inf_j2.jpg" -geometry "$(posicion 3 1)" -composite \
    "$img/inf_j1.jpg" -geometry "$(posicion 5 5)" -composite \
    "$img/cab_j1.jpg" -geometry "$(posicion 5 3)" -composite \
    "$img/ele_j1.jpg" -geometry "$(posicion 7 6)" -composite \
    "$img/inf_j1.jpg" -geometry "$(posicion 6 2)" -composite \
    "$img/gen_j1.jpg" -geometry "$(posicion 8 4)" -composite \
    "$img/ban_j1.jpg" -geometry "$(posicion 8 5)" -composite \
    "$tmp/tablero8.png"

unidades=""
for jugador in 1 2; do
    for tipo in ban inf cab ele gen; do
        unidades="$unidades $img/${tipo}_j$jugador.jpg"
    done
done
# shellcheck disable=SC2086
montage $unidades -tile 5x2 -geometry +6+6 -background '#d9d4ca' "$tmp/unidades.png"
# shellcheck disable=SC2086
montage $unidades -filter Lanczos -resize 248x248 -tile 5x2 -geometry +8+8 -background '#d9d4ca' "$tmp/grandes.png"

iconos=""
for nombre in tiempo adelante; do
    for i in 0 1 2; do
        iconos="$iconos $ico/$nombre.ico[$i]"
    done
done
for lado in 16 32 48 64 128 256; do
    iconos="$iconos $hicolor/${lado}x$lado/apps/velmora-tarvon-ostrenza.png"
done
# shellcheck disable=SC2086
montage $iconos -tile x1 -geometry +8+8 -gravity center -background '#d9d4ca' "$tmp/iconos.png"

montage "$tmp/tablero5.png" "$tmp/tablero8.png" -tile 2x1 -geometry +12+12 -gravity north -background '#d9d4ca' "$tmp/tableros.png"
convert "$tmp/tableros.png" "$tmp/unidades.png" "$tmp/grandes.png" "$tmp/iconos.png" -background '#d9d4ca' -gravity center -append +repage -depth 8 "$salida"
