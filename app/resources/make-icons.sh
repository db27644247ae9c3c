#!/usr/bin/env bash
# Draws the program's icons with ImageMagick. Each picture is designed on a 48-unit grid and
# scaled, so every size comes from the same drawing.
#   vorlan-*.png: the application: a small acyclic quiver, white on a blue tile.
#   quiver-*.png: a document: a page with a two-vertex quiver of two parallel arrows.
set -euo pipefail
cd "$(dirname "$0")"

app_icon() {
    local size=$1 f
    f=$(echo "scale=4; $size/48" | bc)
    convert -size "${size}x${size}" xc:none -draw "scale $f,$f
        fill '#1d4f91' stroke none roundrectangle 1,1 46,46 9,9
        stroke white stroke-width 3 fill none
        line 14.1,30.7 18.2,22.7  line 27.1,17.3 31.2,25.3  line 17,37 25,37
        stroke none fill white
        polygon 20.9,17.3 21.3,24.3 15.1,21.1
        polygon 33.9,30.7 34.3,23.7 28.1,26.9
        polygon 30.5,37 24,32.5 24,41.5
        circle 11,37 11,31  circle 24,11 24,5  circle 37,37 37,31
        fill '#1d4f91' circle 11,37 11,34  circle 24,11 24,8  circle 37,37 37,34" \
        "vorlan-$size.png"
}

document_icon() {
    local size=$1 f
    f=$(echo "scale=4; $size/48" | bc)
    convert -size "${size}x${size}" xc:none -draw "scale $f,$f
        fill white stroke '#404040' stroke-width 2.5
        polygon 7,2 31,2 42,13 42,46 7,46
        fill '#d0d0d0' polygon 31,2 31,13 42,13
        stroke '#1d4f91' stroke-width 3 fill none
        line 17,26 25,26  line 17,34 25,34
        stroke none fill '#1d4f91'
        polygon 31,26 24,22 24,30  polygon 31,34 24,30 24,38
        circle 13,30 13,26  circle 36,30 36,26" \
        "quiver-$size.png"
}

for s in 16 32 48; do app_icon "$s"; done
for s in 16 32; do document_icon "$s"; done
