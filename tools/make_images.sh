#!/usr/bin/env bash
# Regenerates images/ (everything but images/theme/, which tools/make_fonts.sh makes): the card
# faces and backs, the table's felt, edge, rack, shoe and chips, the buttons, icons, logos,
# backgrounds and the country flags. The output is committed; run this only to change it.
#
# Drawn with ImageMagick (convert, MVG vector drawing) and the DejaVu fonts of the repo's fonts/
# folder and of fonts-dejavu-core; pngquant packs the PNGs. ImageMagick and pngquant are not in
# ./do's list: the build never runs this.
# Images that the app tints (felt, edge, header, tiles, round buttons, cut card, badges) are drawn
# in light greys so that the tint gives their colour. Sizes are twice the content units the app
# draws them at, unless said otherwise.
#
#   tools/make_images.sh            all images into images/
#   tools/make_images.sh --sheet    also a contact sheet build-images/contact.png (not committed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MAKE_IMAGES_OUT:-$root/images}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dejavu=${DEJAVU_DIR:-/usr/share/fonts/truetype/dejavu}
COND_B=$root/fonts/sing.ttf          # DejaVu Sans Condensed Bold
COND=$root/fonts/ARIALN.ttf          # DejaVu Sans Condensed
SANS_B=$dejavu/DejaVuSans-Bold.ttf
SERIF_B=$dejavu/DejaVuSerif-Bold.ttf
flags_table=$root/tools/make_images_flags.txt

# ---------------------------------------------------------------- helpers

calc() { awk "BEGIN { printf \"%.3f\", $* }"; }

# 8-bit PNG (or JPEG by the name), no time stamps, so a rerun writes the same bytes. PNGs are
# quantised by pngquant to a palette with full alpha (SDL_image expands that to RGBA; a palette
# with a single transparent entry, as ImageMagick's PNG8 writes, would lose the soft edges).
save() {  # src dst
    local src=$1 dst=$2
    mkdir -p "$(dirname "$dst")"
    case $dst in
        *.jpg) convert "$src" -background white -flatten -strip -sampling-factor 4:2:0 -quality 86 "$dst" ;;
        *) convert "$src" -depth 8 -strip -define png:exclude-chunks=date,time "PNG32:$work/save.png"
           # Kept as it is when the palette would not be smaller or not good enough.
           if pngquant --speed 1 --strip --quality 70-100 --skip-if-larger --force \
               --output "$work/save8.png" -- "$work/save.png"; then
               mv "$work/save8.png" "$dst"
           else
               mv "$work/save.png" "$dst"
           fi ;;
    esac
}

# Renders MVG drawing commands (stdin) on a transparent w x h canvas into a work file.
draw() {  # name w h -> $work/name.png
    { echo "viewbox 0 0 $2 $3"; cat; } >"$work/$1.mvg"
    convert -background none "mvg:$work/$1.mvg" "$work/$1.png"
}

# Renders MVG and saves it straight into images/.
image() {  # path-under-images w h
    local path=$1 w=$2 h=$3 name
    name=$(echo "$path" | tr '/.' '__')
    draw "$name" "$w" "$h"
    save "$work/$name.png" "$out/$path"
}

# A linear gradient definition for MVG.
gradient() {  # id x1 y1 x2 y2 colour1 colour2 [colour3]
    echo "push defs"
    echo "push gradient '$1' linear $2,$3 $4,$5"
    if (($# > 7)); then
        echo "stop-color '$6' 0"; echo "stop-color '$7' 0.5"; echo "stop-color '$8' 1"
    else
        echo "stop-color '$6' 0"; echo "stop-color '$7' 1"
    fi
    echo "pop gradient"
    echo "pop defs"
}

# Text centred on (x, y): the baseline is put a third of the size below the centre.
ctext() {  # x y size font colour text [stroke colour] [stroke width]
    local base
    base=$(calc "$2 + $3 * 0.36")
    echo "push graphic-context"
    echo "font '$4'"
    echo "font-size $3"
    echo "text-anchor middle"
    echo "fill '$5'"
    if (($# > 6)); then echo "stroke '$7'"; echo "stroke-width ${8:-2}"; else echo "stroke none"; fi
    echo "text $1,$base \"$6\""
    echo "pop graphic-context"
}

# ---------------------------------------------------------------- suits

# Suit outlines in a 100 x 100 box. Suit numbers of the card records: 1 spades, 2 hearts,
# 3 diamonds, 4 clubs (1 and 4 black, 2 and 3 red).
SUIT_RED='#c8102e'
SUIT_BLACK='#161616'
suit_colour() { case $1 in 2 | 3) echo "$SUIT_RED" ;; *) echo "$SUIT_BLACK" ;; esac; }
suit_shape() {
    case $1 in
        1) echo "path 'M50,3 C60,20 95,38 95,62 C95,76 85,85 73,85 C64,85 57,80 53,74 C54,84 58,91 67,97 L33,97 C42,91 46,84 47,74 C43,80 36,85 27,85 C15,85 5,76 5,62 C5,38 40,20 50,3 Z'" ;;
        2) echo "path 'M50,94 C22,72 3,54 3,31 C3,15 15,5 29,5 C39,5 46,11 50,20 C54,11 61,5 71,5 C85,5 97,15 97,31 C97,54 78,72 50,94 Z'" ;;
        3) echo "path 'M50,2 C58,18 70,34 86,50 C70,66 58,82 50,98 C42,82 30,66 14,50 C30,34 42,18 50,2 Z'" ;;
        4) echo "circle 50,28 50,5"
           echo "circle 27,60 27,37"
           echo "circle 73,60 73,37"
           echo "polygon 38,36 62,36 66,62 34,62"
           echo "path 'M50,48 C51,72 57,86 68,97 L32,97 C43,86 49,72 50,48 Z'" ;;
    esac
}
# One suit sign of the given height centred on (x, y), turned by rot degrees.
pip() {  # suit x y size [rot] [colour]
    echo "push graphic-context"
    echo "stroke none"
    echo "fill '${6:-$(suit_colour "$1")}'"
    echo "translate $2,$3"
    echo "rotate ${5:-0}"
    echo "scale $(calc "$4 / 100"),$(calc "$4 / 100")"
    echo "translate -50,-50"
    suit_shape "$1"
    echo "pop graphic-context"
}

# ---------------------------------------------------------------- card faces

# A card is 167 x 230 content units; the files are 334 x 460. Names: cards/c<suit>_<value>.png,
# value 2..10, 11 the ace, 12 jack, 13 queen, 14 king.
CW=334
CH=460
card_blank() {  # fill colour of the card
    echo "push graphic-context"
    echo "fill '${1:-#fffdf7}'"
    echo "stroke '#8c8c8c'"
    echo "stroke-width 2"
    echo "roundrectangle 1,1 $((CW - 2)),$((CH - 2)) 22,22"
    echo "pop graphic-context"
}
rank_text() {
    case $1 in 11) echo A ;; 12) echo J ;; 13) echo Q ;; 14) echo K ;; *) echo "$1" ;; esac
}
# The corner index: rank and suit at the top left, the same turned at the bottom right. It
# stays inside the left 100 pixels, the part of a card that shows under the next one.
card_index() {  # suit value
    local r col
    r=$(rank_text "$2")
    col=$(suit_colour "$1")
    for rot in 0 180; do
        echo "push graphic-context"
        echo "translate $((CW / 2)),$((CH / 2))"
        echo "rotate $rot"
        echo "translate $((-CW / 2)),$((-CH / 2))"
        echo "push graphic-context"
        echo "translate 44,0"
        if [ "$r" = 10 ]; then echo "scale 0.78,1"; fi
        ctext 0 52 78 "$COND_B" "$col" "$r"
        echo "pop graphic-context"
        pip "$1" 44 122 50
        echo "pop graphic-context"
    done
}
# Pip places of the number cards: columns l c r, rows in the pip field; lower pips turn over.
pip_layout() {
    case $1 in
        2) echo "c 0 c 6" ;;
        3) echo "c 0 c 3 c 6" ;;
        4) echo "l 0 r 0 l 6 r 6" ;;
        5) echo "l 0 r 0 c 3 l 6 r 6" ;;
        6) echo "l 0 r 0 l 3 r 3 l 6 r 6" ;;
        7) echo "l 0 r 0 c 1.5 l 3 r 3 l 6 r 6" ;;
        8) echo "l 0 r 0 c 1.5 l 3 r 3 c 4.5 l 6 r 6" ;;
        9) echo "l 0 r 0 l 2 r 2 c 3 l 4 r 4 l 6 r 6" ;;
        10) echo "l 0 r 0 c 1 l 2 r 2 l 4 r 4 c 5 l 6 r 6" ;;
    esac
}
card_face() {  # suit value
    local s=$1 v=$2 col
    col=$(suit_colour "$s")
    {
        card_blank
        card_index "$s" "$v"
        if ((v <= 10)); then
            local -a spots
            read -r -a spots <<<"$(pip_layout "$v")"
            local i x y rot
            for ((i = 0; i < ${#spots[@]}; i += 2)); do
                case ${spots[i]} in l) x=112 ;; c) x=167 ;; r) x=222 ;; esac
                y=$(calc "92 + ${spots[i + 1]} * 46")
                rot=0
                if awk "BEGIN { exit !(${spots[i + 1]} > 3) }"; then rot=180; fi
                pip "$s" "$x" "$y" $((v >= 9 ? 56 : 62)) "$rot"
            done
        elif ((v == 11)); then
            pip "$s" 167 230 168
            if ((s == 1)); then
                # The ace of spades carries a ring, as printed decks do.
                echo "push graphic-context"
                echo "fill none"
                echo "stroke '$col'"
                echo "stroke-width 3"
                echo "circle 167,230 167,120"
                echo "pop graphic-context"
            fi
        else
            # Court cards: a gold framed panel with a large letter and the suit.
            echo "push graphic-context"
            echo "fill '#f7e9c0'"
            echo "stroke '$col'"
            echo "stroke-width 4"
            echo "roundrectangle 88,26 246,434 14,14"
            echo "fill none"
            echo "stroke '#c9a24a'"
            echo "stroke-width 3"
            echo "roundrectangle 97,35 237,425 10,10"
            echo "pop graphic-context"
            ctext 167 200 150 "$SERIF_B" "$col" "$(rank_text "$v")"
            pip "$s" 167 330 90
            pip "$s" 118 62 28
            pip "$s" 216 398 28 180
            # A crown over the king, a coronet over the queen, a feather line for the jack.
            echo "push graphic-context"
            echo "fill '#c9a24a'"
            echo "stroke '#8a6a20'"
            echo "stroke-width 1.5"
            case $v in
                14) echo "polygon 129,108 139,80 153,98 167,70 181,98 195,80 205,108" ;;
                13) echo "polygon 137,108 145,88 156,100 167,82 178,100 189,88 197,108"
                    echo "circle 167,78 167,72" ;;
                12) echo "polygon 137,108 197,108 192,96 142,96" ;;
            esac
            echo "pop graphic-context"
        fi
    } | draw card "$CW" "$CH"
    save "$work/card.png" "$out/cards/c${s}_${v}.png"
}

make_card_faces() {
    local s v
    for s in 1 2 3 4; do
        for v in 2 3 4 5 6 7 8 9 10 11 12 13 14; do card_face "$s" "$v"; done
    done
}

# ---------------------------------------------------------------- card backs

# Cuts a drawn image to a rounded rectangle of its own size.
round_off() {  # name radius
    local w h
    read -r w h < <(identify -format '%w %h\n' "$work/$1.png")
    convert -size "${w}x${h}" xc:black -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $2,$2" \
        "$work/$1.mask.png"
    convert "$work/$1.png" "$work/$1.mask.png" -alpha off -compose CopyOpacity -composite "$work/$1.png"
}

# The field of a back: a pattern in the accent colour over the base colour, w x h.
back_field() {  # pattern base accent w h
    local p=$1 base=$2 acc=$3 w=$4 h=$5 i j x y
    echo "fill '$base'"
    echo "rectangle 0,0 $w,$h"
    echo "push graphic-context"
    echo "stroke '$acc'"
    echo "fill '$acc'"
    case $p in
        lattice)
            echo "stroke-width 3"
            for ((i = -h; i < w + h; i += 22)); do
                echo "line $i,0 $((i + h)),$h"
                echo "line $i,$h $((i + h)),0"
            done ;;
        diamonds)
            echo "stroke none"
            for ((j = 0; j <= h / 20 + 1; j++)); do
                for ((i = 0; i <= w / 20 + 1; i++)); do
                    (((i + j) % 2)) && continue
                    x=$((i * 20)); y=$((j * 20))
                    echo "polygon $x,$((y - 20)) $((x + 10)),$y $x,$((y + 20)) $((x - 10)),$y"
                done
            done ;;
        dots)
            echo "stroke none"
            for ((j = 0; j <= h / 18 + 1; j++)); do
                for ((i = 0; i <= w / 18 + 1; i++)); do
                    x=$((i * 18 + (j % 2) * 9)); y=$((j * 18))
                    echo "circle $x,$y $((x + 5)),$y"
                done
            done ;;
        rings)
            echo "fill none"
            echo "stroke-width 5"
            for ((i = 10; i < w + h; i += 16)); do echo "circle $((w / 2)),$((h / 2)) $((w / 2 + i)),$((h / 2))"; done ;;
        frames)
            echo "fill none"
            echo "stroke-width 3"
            for ((i = 8; i < w / 2 - 10; i += 14)); do
                echo "roundrectangle $i,$i $((w - i)),$((h - i)) 12,12"
            done ;;
        suits)
            echo "stroke none"
            for ((j = 0; j <= h / 38 + 1; j++)); do
                for ((i = 0; i <= w / 38 + 1; i++)); do
                    pip $(((i + j) % 4 + 1)) $((i * 38 + (j % 2) * 19)) $((j * 38)) 22 0 "$acc"
                done
            done ;;
        stripes)
            echo "stroke-width 9"
            for ((i = -h; i < w + h; i += 26)); do echo "line $i,0 $((i + h)),$h"; done ;;
        chevron)
            echo "fill none"
            echo "stroke-width 5"
            for ((y = -20; y < h + 20; y += 22)); do
                local pts=""
                for ((x = 0; x <= w + 20; x += 20)); do pts+=" $x,$((y + ((x / 20) % 2) * 12))"; done
                echo "polyline$pts"
            done ;;
        waves)
            echo "fill none"
            echo "stroke-width 4"
            for ((y = -10; y < h + 20; y += 18)); do
                local pts=""
                for ((x = 0; x <= w + 8; x += 8)); do pts+=" $x,$(calc "$y + 6 * sin($x / 16)")"; done
                echo "polyline$pts"
            done ;;
        stars)
            echo "stroke none"
            for ((j = 0; j <= h / 34 + 1; j++)); do
                for ((i = 0; i <= w / 34 + 1; i++)); do
                    star $((i * 34 + (j % 2) * 17)) $((j * 34)) 10
                done
            done ;;
        rays)
            echo "stroke none"
            local a
            for ((a = 0; a < 360; a += 15)); do
                echo "polygon $((w / 2)),$((h / 2)) $(calc "$w / 2 + 600 * cos($a * 3.14159 / 180)"),$(calc "$h / 2 + 600 * sin($a * 3.14159 / 180)") $(calc "$w / 2 + 600 * cos(($a + 7.5) * 3.14159 / 180)"),$(calc "$h / 2 + 600 * sin(($a + 7.5) * 3.14159 / 180)")"
            done ;;
    esac
    echo "pop graphic-context"
}

# A five-pointed star polygon of outer radius r centred on (x, y).
star() {  # x y r [rotation]
    local k pts="" a rr
    for ((k = 0; k < 10; k++)); do
        a=$(calc "(${4:-0} - 90 + $k * 36) * 3.14159265 / 180")
        rr=$(((k % 2) ? 40 : 100))
        pts+=" $(calc "$1 + $3 * $rr / 100 * cos($a)"),$(calc "$2 + $3 * $rr / 100 * sin($a)")"
    done
    echo "polygon$pts"
}

# Back n: a white-edged card with a patterned field and an oval medallion with the suits.
card_back() {  # n pattern base accent
    local n=$1 fw=$((CW - 36)) fh=$((CH - 36))
    back_field "$2" "$3" "$4" "$fw" "$fh" | draw field "$fw" "$fh"
    round_off field 14
    card_blank '#fbfbf8' | draw back "$CW" "$CH"
    {
        echo "image over 18,18 $fw,$fh '$work/field.png'"
        echo "push graphic-context"
        echo "fill none"
        echo "stroke '$4'"
        echo "stroke-width 3"
        echo "roundrectangle 24,24 $((CW - 24)),$((CH - 24)) 10,10"
        echo "stroke '$3'"
        echo "fill '$3'"
        echo "stroke-width 8"
        echo "ellipse 167,230 62,84 0,360"
        echo "fill none"
        echo "stroke '$4'"
        echo "stroke-width 3"
        echo "ellipse 167,230 52,74 0,360"
        echo "pop graphic-context"
        pip 1 167 180 34 0 "$4"
        pip 2 127 230 34 0 "$4"
        pip 3 207 230 34 0 "$4"
        pip 4 167 280 34 0 "$4"
    } >"$work/back.top.mvg"
    { echo "viewbox 0 0 $CW $CH"; echo "image over 0,0 $CW,$CH '$work/back.png'"; cat "$work/back.top.mvg"; } \
        >"$work/back2.mvg"
    convert -background none "mvg:$work/back2.mvg" "$work/back2.png"
    save "$work/back2.png" "$out/cards/back$(printf %02d "$n").png"
}

make_card_backs() {
    card_back 1 lattice '#a51c24' '#f0c4c4'
    card_back 2 diamonds '#1d3f8f' '#8fa9e0'
    card_back 3 dots '#1f6b35' '#a8dcb4'
    card_back 4 rings '#5b2a86' '#c9a8e6'
    card_back 5 frames '#7a1020' '#d4af37'
    card_back 6 suits '#1b1b1b' '#a8a8a8'
    card_back 7 stripes '#c8561a' '#f7c99a'
    card_back 8 chevron '#0f6f73' '#9ad9d5'
    card_back 9 waves '#6b4226' '#dcb58c'
    card_back 10 stars '#9c1d6b' '#f2acd4'
    card_back 11 rays '#123a66' '#5f95cc'
}

# The cut card and the achievement card: a blank card in light grey that the app tints.
make_cut_card() {
    {
        echo "push graphic-context"
        echo "fill '#f4f4f4'"
        echo "stroke '#9a9a9a'"
        echo "stroke-width 2"
        echo "roundrectangle 1,1 $((CW - 2)),$((CH - 2)) 22,22"
        echo "fill none"
        echo "stroke '#d8d8d8'"
        echo "stroke-width 3"
        echo "roundrectangle 14,14 $((CW - 15)),$((CH - 15)) 14,14"
        echo "pop graphic-context"
    } | draw cut "$CW" "$CH"
    save "$work/cut.png" "$out/cards/cut.png"
}

# ---------------------------------------------------------------- table

# The felt tile, drawn 600 x 1024 by the backdrop and tinted with the table colour: a light grey
# felt grain that wraps at its edges, so the four tiles meet without a seam. Half size; the felt
# is soft anyway.
make_felt() {
    convert -size 300x512 xc:gray50 -seed 11 +noise Random -colorspace gray -virtual-pixel tile \
        -blur 0x0.6 -auto-level "$work/grain.png"
    convert -size 300x512 xc:gray50 -seed 12 +noise Random -colorspace gray -virtual-pixel tile \
        -blur 0x14 -auto-level "$work/cloud.png"
    convert "$work/grain.png" -level 0%,100% +level 88%,100% \
        \( "$work/cloud.png" +level 92%,100% \) -compose Multiply -composite \
        -colorspace gray "$work/felt.png"
    save "$work/felt.png" "$out/table/desk.png"
}

# The wooden edge along the bottom of the bet screen, tinted with a wood colour: a light grain,
# a highlight on its rounded top and a shadow below. About 1400 x 70 units when drawn.
make_wooden_edge() {
    convert -size 90x140 xc:gray50 -seed 21 +noise Random -colorspace gray -blur 0x1.2 -auto-level \
        -resize 1400x140! +level 62%,100% "$work/wood.png"
    convert -size 1400x140 gradient:'#ffffff-#8a8a8a' "$work/woodshade.png"
    {
        echo "push graphic-context"
        echo "fill '#ffffff'"
        echo "fill-opacity 0.55"
        echo "rectangle 0,6 1400,16"
        echo "fill '#000000'"
        echo "fill-opacity 0.35"
        echo "rectangle 0,126 1400,140"
        echo "pop graphic-context"
    } | draw woodlines 1400 140
    convert "$work/wood.png" "$work/woodshade.png" -compose Multiply -composite \
        "$work/woodlines.png" -compose Over -composite -colorspace gray "$work/edge.png"
    save "$work/edge.png" "$out/table/woodenEdge.png"
}

# Chip colours by value: base, edge spots, value text.
chip_colours() {
    case $1 in
        1) echo "#eeeeee #2a5db0 #2a5db0" ;;
        5) echo "#c62828 #ffffff #c62828" ;;
        25) echo "#2e7d32 #ffffff #2e7d32" ;;
        100) echo "#222222 #e0e0e0 #222222" ;;
        500) echo "#6a1b9a #ffffff #6a1b9a" ;;
        1000) echo "#f2a000 #7a3e00 #a05a00" ;;
    esac
}
# A casino chip seen from above with its edge below: r is the chip's radius.
chip() {  # value cx cy r
    local base spot text r=$4 f
    read -r base spot text <<<"$(chip_colours "$1")"
    f=$(calc "$r / 118")
    echo "push graphic-context"
    echo "translate $2,$3"
    echo "scale $f,$f"
    echo "fill '#000000'"
    echo "fill-opacity 0.35"
    echo "circle 0,26 118,26"
    echo "fill-opacity 1"
    echo "fill '$base'"
    echo "stroke '#000000'"
    echo "stroke-opacity 0.45"
    echo "stroke-width 2"
    echo "circle 0,20 118,20"
    echo "circle 0,0 118,0"
    echo "stroke-opacity 1"
    echo "fill none"
    echo "stroke '$spot'"
    echo "stroke-width 22"
    echo "stroke-dasharray 41.6,41.6"
    echo "circle 0,0 106,0"
    echo "stroke-dasharray none"
    echo "stroke-width 4"
    echo "stroke '$spot'"
    echo "circle 0,0 80,0"
    echo "fill '#fbfbf6'"
    echo "stroke '$base'"
    echo "stroke-width 3"
    echo "circle 0,0 70,0"
    echo "pop graphic-context"
    local size=64
    ((${#1} >= 4)) && size=50
    ctext "$2" "$3" "$(calc "$size * $f")" "$COND_B" "$text" "$1"
}
make_tokens() {
    local v
    for v in 1 5 25 100 500 1000; do
        chip "$v" 122 122 118 | image "tokens/token$v.png" 244 268
    done
}

# The dealer's chip rack at the top of the dealer screen, about 500 x 120 units: troughs of chips
# standing on edge, seen from above.
make_dealers_rack() {
    local w=1000 h=240 k x base spot dummy y
    {
        gradient rack 0 0 0 $h '#4a4a4a' '#1c1c1c'
        echo "push graphic-context"
        echo "fill 'url(#rack)'"
        echo "stroke '#0c0c0c'"
        echo "stroke-width 4"
        echo "roundrectangle 2,2 $((w - 3)),$((h - 3)) 26,26"
        echo "pop graphic-context"
        local values=(1000 500 100 100 25 25 5 5 1 1)
        for ((k = 0; k < 10; k++)); do
            x=$((28 + k * 95))
            read -r base spot dummy <<<"$(chip_colours "${values[k]}")"
            echo "push graphic-context"
            echo "fill '#0a0a0a'"
            echo "roundrectangle $x,20 $((x + 82)),$((h - 20)) 38,18"
            echo "fill '$base'"
            echo "roundrectangle $((x + 5)),26 $((x + 77)),$((h - 26)) 34,14"
            echo "stroke '#000000'"
            echo "stroke-opacity 0.4"
            echo "stroke-width 2"
            for ((y = 34; y < h - 30; y += 9)); do echo "line $((x + 7)),$y $((x + 75)),$y"; done
            echo "stroke none"
            echo "fill '$spot'"
            for ((y = 30; y < h - 34; y += 18)); do
                echo "rectangle $((x + 14)),$y $((x + 24)),$((y + 6))"
                echo "rectangle $((x + 58)),$y $((x + 68)),$((y + 6))"
            done
            echo "pop graphic-context"
        done
    } | image table/dealersRack.png $w $h
}

# The refill note tucked under the rack, about 200 x 130 units.
make_refill_paper() {
    {
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.25"
        echo "roundrectangle 10,12 396,256 8,8"
        echo "fill-opacity 1"
        echo "fill '#fff6d8'"
        echo "stroke '#c8b88a'"
        echo "stroke-width 2"
        echo "polygon 4,4 346,4 392,50 392,250 4,250"
        echo "fill '#e8d9a8'"
        echo "polygon 346,4 392,50 346,50"
        echo "stroke '#9fb8d8'"
        echo "stroke-width 2"
        for y in 92 172 232; do echo "line 20,$y 376,$y"; done
        echo "pop graphic-context"
        ctext 196 62 44 "$COND_B" '#1d3f8f' 'BANKROLL'
        ctext 196 138 74 "$SERIF_B" '#b71c1c' 'REFILL'
        ctext 196 206 40 "$COND_B" '#1d3f8f' 'TAP HERE  +$'
    } | image table/refillPaper.png 400 260
}

# The shoe at the top right of the table: the pod behind the next card and the front in front
# of it, the same size so they lie on the same centre, about 200 x 300 units. The opening is
# 174 units wide (a card and a little room), the emptied-shoe band's width.
make_shoe() {
    local w=400 h=600
    {
        gradient pod 0 0 $w 0 '#2b2b2b' '#4d4d4d' '#2b2b2b'
        echo "push graphic-context"
        echo "fill 'url(#pod)'"
        echo "stroke '#111111'"
        echo "stroke-width 4"
        echo "roundrectangle 2,2 $((w - 3)),$((h - 3)) 24,24"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill '#151515'"
        echo "roundrectangle 26,26 $((w - 27)),$((h - 27)) 10,10"
        echo "pop graphic-context"
    } | image rest/shoe_pod.png $w $h
    {
        gradient front 0 0 $w 0 '#3a3a3a' '#6a6a6a' '#3a3a3a'
        echo "push graphic-context"
        echo "fill 'url(#front)'"
        echo "stroke '#111111'"
        echo "stroke-width 4"
        # Side walls and the front lip with its finger notch.
        echo "rectangle 2,2 26,$((h - 3))"
        echo "rectangle $((w - 27)),2 $((w - 3)),$((h - 3))"
        echo "path 'M2,$((h - 130)) L$((w - 3)),$((h - 130)) L$((w - 3)),$((h - 3)) L2,$((h - 3)) Z'"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill '#1e1e1e'"
        echo "ellipse $((w / 2)),$((h - 130)) 70,34 0,180"
        echo "fill '#ffffff'"
        echo "fill-opacity 0.18"
        echo "stroke none"
        echo "rectangle 30,$((h - 92)) $((w - 30)),$((h - 84))"
        echo "pop graphic-context"
    } | image rest/shoe.png $w $h
}

# The cut-card mark in the shoe (tinted with the cut colour): a thin light slab.
make_cut_mark() {
    {
        echo "fill '#f4f4f4'"
        echo "stroke '#8a8a8a'"
        echo "stroke-width 2"
        echo "roundrectangle 1,1 346,17 4,4"
    } | image rest/cutCard.png 348 18
}

# Texts printed on the felt: light gold, bent along the table's round edge.
felt_text() {  # path text size [font]
    convert -background none -fill '#ffe49a' -font "${4:-$COND_B}" -pointsize "$3" label:"$2" \
        -bordercolor none -border 10 -rotate 180 -distort Arc 24 -rotate 180 \
        -channel A -evaluate multiply 0.8 +channel "$work/felt_text.png"
    save "$work/felt_text.png" "$out/$1"
}
make_felt_prints() {
    {
        ctext 400 80 120 "$SERIF_B" '#ffe49a' 'BLACKJACK'
        pip 1 250 180 50 0 '#ffe49a'
        pip 2 350 180 50 0 '#ffe49a'
        pip 3 450 180 50 0 '#ffe49a'
        pip 4 550 180 50 0 '#ffe49a'
    } | draw feltlogo 800 220
    convert "$work/feltlogo.png" -channel A -evaluate multiply 0.8 +channel "$work/feltlogo.png"
    save "$work/feltlogo.png" "$out/tables/logo.png"
    felt_text tables/bj2.png 'BLACKJACK PAYS 1 TO 1' 56
    felt_text tables/bj3.png 'BLACKJACK PAYS 6 TO 5' 56
    felt_text tables/bj4.png 'BLACKJACK PAYS 3 TO 2' 56
    felt_text tables/bj5.png 'BLACKJACK PAYS 2 TO 1' 56
    felt_text tables/bj6.png 'BLACKJACK PAYS 3 TO 1' 56
    felt_text tables/h17.png 'DEALER MUST STAND ON ALL 17s' 44
    felt_text tables/h17on.png 'DEALER MUST HIT SOFT 17' 44
    felt_text tables/insurance.png 'INSURANCE PAYS 2 TO 1' 44
    felt_text tables/insurance5_2.png 'INSURANCE PAYS 5 TO 2' 44
}

make_table() {
    make_felt
    make_wooden_edge
    make_tokens
    make_dealers_rack
    make_refill_paper
    make_shoe
    make_cut_mark
    make_felt_prints
}

# ---------------------------------------------------------------- buttons

GREEN_DARK='#123d25'
GREEN_MID='#2f6b45'
GOLD='#d4af37'
GOLD_DARK='#8a6a1c'

# A round button of the theme: dark green, gold rim; the symbol is drawn over it.
round_badge() {  # size [fill top] [fill bottom]
    local s=$1 c=$(($1 / 2))
    gradient badge 0 0 0 "$s" "${2:-$GREEN_MID}" "${3:-$GREEN_DARK}"
    echo "push graphic-context"
    echo "fill '#000000'"
    echo "fill-opacity 0.3"
    echo "circle $c,$((c + 4)) $c,$((s - 4))"
    echo "fill-opacity 1"
    echo "fill 'url(#badge)'"
    echo "stroke '$GOLD'"
    echo "stroke-width $((s / 22))"
    echo "circle $c,$c $c,$((s / 22 + 4))"
    echo "pop graphic-context"
}
# A left-pointing arrow (or right with a mirror) centred in a square of size s.
arrow_left() {  # size colour
    local s=$1
    echo "push graphic-context"
    echo "fill '$2'"
    echo "stroke none"
    echo "polygon $(calc "$s*0.24"),$(calc "$s*0.5") $(calc "$s*0.5"),$(calc "$s*0.26") $(calc "$s*0.5"),$(calc "$s*0.41") $(calc "$s*0.76"),$(calc "$s*0.41") $(calc "$s*0.76"),$(calc "$s*0.59") $(calc "$s*0.5"),$(calc "$s*0.59") $(calc "$s*0.5"),$(calc "$s*0.74")"
    echo "pop graphic-context"
}
# A rounded button body: w x h, corner radii top-left, top-right, bottom-right, bottom-left.
button_body() {  # w h rtl rtr rbr rbl top-colour bottom-colour rim
    local w=$1 h=$2 a=$3 b=$4 c=$5 d=$6
    gradient body 0 0 0 "$h" "$7" "$8"
    echo "push graphic-context"
    echo "fill 'url(#body)'"
    echo "stroke '$9'"
    echo "stroke-width 4"
    echo "path 'M$((2 + a)),2 L$((w - 2 - b)),2 Q$((w - 2)),2 $((w - 2)),$((2 + b)) L$((w - 2)),$((h - 2 - c)) Q$((w - 2)),$((h - 2)) $((w - 2 - c)),$((h - 2)) L$((2 + d)),$((h - 2)) Q2,$((h - 2)) 2,$((h - 2 - d)) L2,$((2 + a)) Q2,2 $((2 + a)),2 Z'"
    echo "pop graphic-context"
    echo "push graphic-context"
    echo "stroke none"
    echo "fill '#ffffff'"
    echo "fill-opacity 0.16"
    echo "roundrectangle $((8 + a / 3)),6 $((w - 8 - b / 3)),$((h * 45 / 100)) $((h / 5)),$((h / 5))"
    echo "pop graphic-context"
}

make_buttons() {
    { round_badge 200; arrow_left 200 '#ffffff'; } | image buttons/back.png 200 200
    { round_badge 200; arrow_left 200 '#ffffff'; } | image buttons/backButton.png 200 200
    { round_badge 128; arrow_left 128 '#ffffff'; } | image buttons/backButton5.png 128 128
    { round_badge 128; arrow_left 128 '#ffffff'; } | draw next 128 128
    convert "$work/next.png" -flop "$work/next.png"
    save "$work/next.png" "$out/buttons/backButton2.png"
    {
        round_badge 200 '#8e2a2a' '#4e1010'
        echo "push graphic-context"
        echo "fill none"
        echo "stroke '#ffffff'"
        echo "stroke-width 14"
        echo "stroke-linecap round"
        echo "path 'M72,62 A56,56 0 1,0 128,62'"
        echo "line 100,44 100,104"
        echo "pop graphic-context"
    } | image buttons/exitButton.png 200 200
    {
        round_badge 96 '#9a2a2a' '#5a1010'
        echo "push graphic-context"
        echo "stroke '#ffffff'"
        echo "stroke-width 9"
        echo "stroke-linecap round"
        echo "line 33,33 63,63"
        echo "line 63,33 33,63"
        echo "pop graphic-context"
    } | image buttons/close.png 96 96
    info_icon 200 | image buttons/info.png 200 200
    info_icon 128 | image icons/info64.png 128 128
    {
        round_badge 128
        echo "push graphic-context"
        echo "stroke '#ffffff'"
        echo "stroke-width 9"
        echo "stroke-linecap round"
        echo "line 38,44 90,44"
        echo "line 38,64 90,64"
        echo "line 38,84 90,84"
        echo "pop graphic-context"
    } | image buttons/menu.png 128 128
    {
        echo "fill '$GOLD'"
        echo "stroke '$GOLD_DARK'"
        echo "stroke-width 3"
        echo "polygon 6,14 54,14 30,60"
    } | image buttons/menu2.png 60 70
    {
        echo "push graphic-context"
        echo "fill '$GREEN_DARK'"
        echo "stroke '$GOLD'"
        echo "stroke-width 6"
        echo "roundrectangle 4,4 115,115 22,22"
        echo "pop graphic-context"
        ctext 60 60 92 "$SERIF_B" "$GOLD" '?'
    } | image buttons/random.png 120 120

    # The header bar (tinted): light at the top, a darker lower edge.
    {
        gradient head 0 0 0 200 '#ffffff' '#b8b8b8'
        echo "push graphic-context"
        echo "fill 'url(#head)'"
        echo "rectangle 0,0 256,190"
        echo "pop graphic-context"
        echo "fill '#6e6e6e'"
        echo "rectangle 0,190 256,200"
    } | image buttons/header.png 256 200

    # Text buttons. button.png: the message windows' default, dark green with a gold rim.
    button_body 400 140 40 40 40 40 '#3c7d52' "$GREEN_DARK" "$GOLD" | image buttons/button.png 400 140
    # round2: rounded on the top side only, for the bars along the bottom edge.
    button_body 400 200 60 60 0 0 '#3c7d52' "$GREEN_DARK" "$GOLD" | image buttons/round2.png 400 200
    button_body 800 200 100 100 100 100 '#3c7d52' "$GREEN_DARK" "$GOLD" | image buttons/roundBoth.png 800 200
    # roundL (tinted): rounded on the left, light grey.
    button_body 560 140 70 0 0 70 '#ffffff' '#a8a8a8' '#6e6e6e' | image buttons/roundL.png 560 140
    # The table's round action buttons (tinted): a light glossy disc.
    {
        gradient disc 0 0 0 240 '#ffffff' '#9a9a9a'
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.3"
        echo "circle 120,126 120,6"
        echo "fill-opacity 1"
        echo "fill 'url(#disc)'"
        echo "stroke '#5a5a5a'"
        echo "stroke-width 5"
        echo "circle 120,118 120,6"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill none"
        echo "stroke '#ffffff'"
        echo "stroke-opacity 0.7"
        echo "stroke-width 3"
        echo "circle 120,118 120,20"
        echo "pop graphic-context"
    } | image buttons/roundedButton2.png 240 240
    # The hand-value badge (tinted).
    button_body 120 84 22 22 22 22 '#ffffff' '#b0b0b0' '#4a4a4a' | image buttons/buttonsmall.png 120 84
    # The social invite button.
    {
        button_body 400 112 20 20 20 20 '#4a6cb3' '#2d4686' '#1c2d5c'
        ctext 200 56 46 "$SANS_B" '#ffffff' 'Invite friends'
    } | image buttons/fbInvite.png 400 112
}

info_icon() {  # size
    local s=$1
    round_badge "$s" '#3a78c8' '#1d4688'
    ctext $((s / 2)) $((s / 2)) $((s * 7 / 10)) "$SERIF_B" '#ffffff' 'i'
}

# Main-menu buttons 1 to 4: card faces lying landscape (drawn 368 x 256 units), cream with a gold
# frame and a faint large suit, under the red caption. Position 1 spades, 2 hearts, 3 clubs,
# 4 diamonds.
make_menu_buttons() {
    local n w=736 h=512 suits=(0 1 2 4 3)
    for n in 1 2 3 4; do
        {
            echo "push graphic-context"
            echo "fill '#fffaf0'"
            echo "stroke '#8c8c8c'"
            echo "stroke-width 3"
            echo "roundrectangle 2,2 $((w - 3)),$((h - 3)) 34,34"
            echo "fill none"
            echo "stroke '$GOLD'"
            echo "stroke-width 6"
            echo "roundrectangle 24,24 $((w - 25)),$((h - 25)) 20,20"
            echo "stroke-width 2"
            echo "roundrectangle 36,36 $((w - 37)),$((h - 37)) 14,14"
            echo "pop graphic-context"
            local faint='#ebe5d8'
            ((suits[n] == 2 || suits[n] == 3)) && faint='#f7dcdc'
            pip "${suits[n]}" $((w / 2)) $((h / 2)) 330 0 "$faint"
            pip "${suits[n]}" 76 78 56
            pip "${suits[n]}" $((w - 76)) $((h - 78)) 56 180
        } | image "buttons/menuButton$n.png" $w $h
    done
}

# ---------------------------------------------------------------- icons

# A rounded-square icon of the given colour with white drawing on it (the caller's MVG).
tile_icon() {  # size colour
    echo "push graphic-context"
    echo "fill '$2'"
    echo "stroke none"
    echo "roundrectangle 4,4 $(($1 - 5)),$(($1 - 5)) $(($1 / 5)),$(($1 / 5))"
    echo "fill '#ffffff'"
    echo "fill-opacity 0.12"
    echo "roundrectangle 10,10 $(($1 - 11)),$(($1 / 2)) $(($1 / 6)),$(($1 / 6))"
    echo "pop graphic-context"
}
padlock() {  # size body-colour shackle-colour
    local s=$1
    echo "push graphic-context"
    echo "fill none"
    echo "stroke '$3'"
    echo "stroke-width $(calc "$s * 0.1")"
    echo "path 'M$(calc "$s*0.3"),$(calc "$s*0.5") L$(calc "$s*0.3"),$(calc "$s*0.32") A$(calc "$s*0.2"),$(calc "$s*0.2") 0 0,1 $(calc "$s*0.7"),$(calc "$s*0.32") L$(calc "$s*0.7"),$(calc "$s*0.5")'"
    echo "fill '$2'"
    echo "stroke '#00000066'"
    echo "stroke-width $(calc "$s * 0.03")"
    echo "roundrectangle $(calc "$s*0.18"),$(calc "$s*0.46") $(calc "$s*0.82"),$(calc "$s*0.92") $(calc "$s*0.08"),$(calc "$s*0.08")"
    echo "fill '#00000088'"
    echo "stroke none"
    echo "circle $(calc "$s*0.5"),$(calc "$s*0.64") $(calc "$s*0.5"),$(calc "$s*0.58")"
    echo "rectangle $(calc "$s*0.47"),$(calc "$s*0.64") $(calc "$s*0.53"),$(calc "$s*0.8")"
    echo "pop graphic-context"
}
medal() {  # size disc-top disc-bottom [number]
    local s=$1
    gradient medal 0 0 0 "$s" "$2" "$3"
    echo "push graphic-context"
    echo "stroke none"
    echo "fill '#1d4fa0'"
    echo "polygon $(calc "$s*0.3"),0 $(calc "$s*0.46"),0 $(calc "$s*0.56"),$(calc "$s*0.42") $(calc "$s*0.4"),$(calc "$s*0.42")"
    echo "fill '#c62828'"
    echo "polygon $(calc "$s*0.7"),0 $(calc "$s*0.54"),0 $(calc "$s*0.44"),$(calc "$s*0.42") $(calc "$s*0.6"),$(calc "$s*0.42")"
    echo "fill 'url(#medal)'"
    echo "stroke '#6b5310'"
    echo "stroke-width $(calc "$s * 0.03")"
    echo "circle $(calc "$s*0.5"),$(calc "$s*0.64") $(calc "$s*0.5"),$(calc "$s*0.32")"
    echo "pop graphic-context"
    echo "push graphic-context"
    echo "fill none"
    echo "stroke '#ffffff'"
    echo "stroke-opacity 0.5"
    echo "circle $(calc "$s*0.5"),$(calc "$s*0.64") $(calc "$s*0.5"),$(calc "$s*0.39")"
    echo "pop graphic-context"
    if (($# > 3)); then
        ctext $((s / 2)) "$(calc "$s*0.64")" "$(calc "$s*0.36")" "$COND_B" '#4a3a08' "$4"
    else
        echo "push graphic-context"
        echo "fill '#fff6c8'"
        echo "stroke '#6b5310'"
        echo "stroke-width 2"
        star $((s / 2)) "$(calc "$s*0.65")" "$(calc "$s*0.2")"
        echo "pop graphic-context"
    fi
}
person() {  # size colour
    local s=$1
    echo "push graphic-context"
    echo "fill '$2'"
    echo "stroke none"
    echo "circle $(calc "$s*0.5"),$(calc "$s*0.36") $(calc "$s*0.5"),$(calc "$s*0.18")"
    echo "path 'M$(calc "$s*0.18"),$(calc "$s*0.86") C$(calc "$s*0.18"),$(calc "$s*0.6") $(calc "$s*0.32"),$(calc "$s*0.56") $(calc "$s*0.5"),$(calc "$s*0.56") C$(calc "$s*0.68"),$(calc "$s*0.56") $(calc "$s*0.82"),$(calc "$s*0.6") $(calc "$s*0.82"),$(calc "$s*0.86") Z'"
    echo "pop graphic-context"
}

make_icons() {
    medal 160 '#ffe27a' '#c9930e' | image icons/achieved.png 160 160
    medal 96 '#ffe27a' '#c9930e' 1 | image icons/m1.png 96 96
    medal 96 '#f4f4f4' '#9a9a9a' 2 | image icons/m2.png 96 96
    medal 96 '#f0b27a' '#9a5a22' 3 | image icons/m3.png 96 96
    padlock 128 '#9a9a9a' '#6a6a6a' | image icons/locked.png 128 128
    padlock 64 "$GOLD" '#b0b0b0' | image icons/lock.png 64 64
    { tile_icon 480 '#3b5998'; ctext 270 290 380 "$SANS_B" '#ffffff' 'f'; } | image icons/facebook.png 480 480
    { tile_icon 480 '#1da1f2'; ctext 240 250 340 "$SANS_B" '#ffffff' 't'; } | image icons/twitter.png 480 480
    {
        tile_icon 480 '#e0762b'
        echo "push graphic-context"
        echo "fill '#ffffff'"
        echo "stroke none"
        echo "roundrectangle 90,140 390,340 14,14"
        echo "fill none"
        echo "stroke '#e0762b'"
        echo "stroke-width 14"
        echo "polyline 100,152 240,262 380,152"
        echo "pop graphic-context"
    } | image icons/email.png 480 480
    {
        tile_icon 480 '#2e9d4a'
        echo "push graphic-context"
        echo "fill '#ffffff'"
        echo "stroke none"
        echo "roundrectangle 80,110 400,320 60,60"
        echo "polygon 140,300 130,390 220,310"
        echo "pop graphic-context"
        ctext 240 215 100 "$SANS_B" '#2e9d4a' 'SMS'
    } | image icons/sms.png 480 480
    { tile_icon 480 "$GREEN_MID"; person 480 '#ffffff'; } | image icons/custom.png 480 480
    {
        echo "fill '#c8ccd2'"
        echo "rectangle 0,0 244,244"
        person 244 '#f4f5f7'
    } | image icons/unknown.png 244 244
    # Status panel icons.
    {
        echo "push graphic-context"
        echo "fill '#2e7d32'"
        echo "stroke '#12421a'"
        echo "stroke-width 3"
        echo "roundrectangle 4,18 76,62 6,6"
        echo "fill none"
        echo "stroke '#a5d6a7'"
        echo "stroke-width 2"
        echo "roundrectangle 10,24 70,56 4,4"
        echo "pop graphic-context"
        ctext 40 40 30 "$SANS_B" '#e8f5e9' '$'
    } | image icons/bankroll.png 80 80
    { echo "fill '$GOLD'"; echo "stroke '$GOLD_DARK'"; echo "stroke-width 3"; star 32 34 30; } | image icons/record.png 64 64
    chip 25 40 34 32 | image icons/bet.png 80 80
    { chip 5 28 28 26; chip 100 52 44 26; } | image icons/bet_da.png 80 80
    {
        echo "fill '#ffd600'"
        echo "stroke '#8a6a00'"
        echo "stroke-width 3"
        echo "polygon 38,2 10,36 28,36 20,62 54,24 35,24 46,2"
    } | image icons/lightning.png 64 64
    {
        echo "push graphic-context"
        echo "fill '#fafafa'"
        echo "stroke '$GOLD'"
        echo "stroke-width 5"
        echo "circle 32,32 32,4"
        echo "stroke '#222222'"
        echo "stroke-width 4"
        echo "stroke-linecap round"
        echo "line 32,32 32,14"
        echo "line 32,32 45,38"
        echo "pop graphic-context"
    } | image icons/clock.png 64 64
    {
        echo "push graphic-context"
        echo "stroke '#555555'"
        echo "stroke-width 2"
        echo "fill '#ffffff'"
        echo "push graphic-context"
        echo "translate 32,60"
        echo "rotate -16"
        echo "roundrectangle -14,-50 14,-8 4,4"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "translate 32,60"
        echo "rotate 14"
        echo "roundrectangle -14,-50 14,-8 4,4"
        echo "pop graphic-context"
        echo "pop graphic-context"
        pip 2 37 31 14
    } | image icons/hand.png 64 64
    { round_badge 64 '#3a78c8' '#1d4688'; ctext 32 32 26 "$COND_B" '#ffffff' 'TC'; } | image icons/count.png 64 64
    { round_badge 64 '#c87a2a' '#884a10'; ctext 32 32 26 "$COND_B" '#ffffff' 'RC'; } | image icons/count_run.png 64 64
    {
        echo "push graphic-context"
        echo "fill '#ffffff'"
        echo "stroke '#222222'"
        echo "stroke-width 4"
        echo "path 'M6,40 Q40,6 74,40 Q40,74 6,40 Z'"
        echo "fill '#2a6ab8'"
        echo "circle 40,40 40,26"
        echo "fill '#111111'"
        echo "stroke none"
        echo "circle 40,40 40,33"
        echo "fill '#ffffff'"
        echo "circle 45,35 45,32"
        echo "pop graphic-context"
    } | image icons/eye.png 80 80
    # The tutor's lights and the shuffle lamp are tinted: white and light grey.
    {
        echo "fill '#ffffff'"
        echo "stroke '#bbbbbb'"
        echo "stroke-width 2"
        echo "circle 18,18 18,3"
    } | image icons/light.png 36 36
    {
        gradient lamp 0 0 0 48 '#ffffff' '#8a8a8a'
        echo "fill 'url(#lamp)'"
        echo "stroke '#444444'"
        echo "stroke-width 3"
        echo "circle 24,24 24,4"
    } | image icons/bullet_grey.png 48 48
    store_badge icons/iOS_store.png 348 120 'Download on the' 'App Store'
    store_badge icons/BB_store.png 348 120 'Get it at' 'BlackBerry World'
    store_badge icons/GP_store.png 348 120 'Get it on' 'Google Play'
    store_badge icons/Mac_store.png 330 80 'Download on the' 'Mac App Store'
}
store_badge() {  # path w h small-line big-line
    local w=$2 h=$3
    {
        echo "fill '#111111'"
        echo "stroke '#a6a6a6'"
        echo "stroke-width 3"
        echo "roundrectangle 2,2 $((w - 3)),$((h - 3)) 16,16"
        ctext $((w / 2)) "$(calc "$h * 0.3")" "$(calc "$h * 0.2")" "$COND" '#ffffff' "$4"
        # The long names get a smaller size so they stay inside the badge.
        ctext $((w / 2)) "$(calc "$h * 0.66")" "$(calc "($h * 0.36 < $w * 1.55 / ${#5}) ? $h * 0.36 : $w * 1.55 / ${#5}")" \
            "$COND_B" '#ffffff' "$5"
    } | image "$1" "$w" "$h"
}

# ---------------------------------------------------------------- logos

# The intro's logo, drawn 764.4 x 249.2 units: the product's short name in gold over a row of
# suits; its second word is the edition image, a red ribbon that overlaps the logo's lower right.
make_logo() {
    local w=1528 h=498
    {
        gradient goldtext 0 60 0 300 '#fff3b0' '#e0b040' '#9a6a10'
        echo "push graphic-context"
        echo "font '$SERIF_B'"
        echo "font-size 205"
        echo "text-anchor middle"
        echo "fill '#000000'"
        echo "fill-opacity 0.45"
        echo "text 772,290 'BLACKJACK'"
        echo "fill-opacity 1"
        echo "fill 'url(#goldtext)'"
        echo "stroke '#4a2c00'"
        echo "stroke-width 6"
        echo "text 764,280 'BLACKJACK'"
        echo "pop graphic-context"
        pip 1 584 62 70
        pip 2 704 62 70
        pip 3 824 62 70
        pip 4 944 62 70
    } | image logos/logo.png $w $h
    local ew=996 eh=354
    {
        gradient ribbon 0 90 0 270 '#e53935' '#8e1010'
        echo "push graphic-context"
        echo "translate 498,177"
        echo "rotate -6"
        echo "fill '#5a0808'"
        echo "polygon -470,-60 -400,-60 -400,70 -470,70 -440,5"
        echo "polygon 470,-60 400,-60 400,70 470,70 440,5"
        echo "fill 'url(#ribbon)'"
        echo "stroke '$GOLD'"
        echo "stroke-width 6"
        echo "roundrectangle -420,-82 420,82 16,16"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "translate 498,177"
        echo "rotate -6"
        echo "skewX -10"
        echo "font '$SANS_B'"
        echo "font-size 132"
        echo "text-anchor middle"
        echo "fill '#ffffff'"
        echo "stroke '#5a0808'"
        echo "stroke-width 3"
        echo "text 0,48 'TRAINER'"
        echo "pop graphic-context"
    } | image logos/vantor.png $ew $eh
}

# Career casino logos 1 to 6, drawn 150 x 150 units (1.4 times when chosen): round badges with
# the casino's emblem and name.
casino_badge() {  # n ring disc disc-bottom text-colour emblem-mvg-function line1 line2
    local n=$1 ring=$2 disc=$3 disc2=$4
    shift 3
    {
        gradient disc 0 0 0 400 "$disc" "$disc2"
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.35"
        echo "circle 200,206 200,12"
        echo "fill-opacity 1"
        echo "fill '$ring'"
        echo "circle 200,200 200,8"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill 'url(#disc)'"
        echo "stroke '$2'"
        echo "stroke-width 4"
        echo "circle 200,200 200,30"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill '$2'"
        echo "stroke none"
        local a
        for ((a = 0; a < 360; a += 20)); do
            echo "circle $(calc "200 + 181 * cos($a * 3.14159 / 180)"),$(calc "200 + 181 * sin($a * 3.14159 / 180)") $(calc "200 + 181 * cos($a * 3.14159 / 180) + 5"),$(calc "200 + 181 * sin($a * 3.14159 / 180)")"
        done
        echo "pop graphic-context"
        "$3" "$2"
        ctext 200 262 50 "$COND_B" "$2" "$4"
        ctext 200 312 36 "$COND_B" "$2" "$5"
    } | image "logos/logoCasino$n.png" 400 400
}
emblem_letter() { ctext 200 150 150 "$SERIF_B" "$1" 'G'; }
emblem_sevens() { ctext 200 150 130 "$SERIF_B" '#ff3b3b' '777' '#ffd54f' 4; }
emblem_star() { echo "fill '$1'"; echo "stroke '#6b4a00'"; echo "stroke-width 3"; star 200 150 82; }
emblem_kpr() { ctext 200 150 110 "$SERIF_B" "$1" 'KPR'; }
emblem_palace() {
    echo "push graphic-context"
    echo "fill '$1'"
    echo "stroke none"
    echo "path 'M130,205 L130,150 Q130,96 200,80 Q270,96 270,150 L270,205 Z'"
    echo "rectangle 196,52 204,82"
    echo "polygon 204,52 230,60 204,68"
    echo "rectangle 108,205 292,218"
    echo "fill '#3a1050'"
    for x in 150 185 215 250; do echo "roundrectangle $((x - 8)),150 $((x + 8)),205 8,8"; done
    echo "pop graphic-context"
}
emblem_crown() {
    echo "push graphic-context"
    echo "fill '$1'"
    echo "stroke '#6b1010'"
    echo "stroke-width 3"
    echo "polygon 112,200 102,96 150,150 200,78 250,150 298,96 288,200"
    echo "fill '#ffffff'"
    for x in 102 200 298; do echo "circle $x,$(( x == 200 ? 76 : 94)) $((x + 10)),$(( x == 200 ? 76 : 94))"; done
    echo "pop graphic-context"
}
make_casino_logos() {
    casino_badge 1 '#0a3d24' '#1e7a4a' '#0c4a2c' "$GOLD" emblem_letter 'GRAVON' 'CASINO'
    casino_badge 2 '#111111' '#3a3a3a' '#141414' '#ffd54f' emblem_sevens 'CASINO' ''
    casino_badge 3 '#7a5200' '#e8b02a' '#9a6a08' '#fff3c4' emblem_star 'GOLDEN' 'CASINO'
    casino_badge 4 '#0d1f4a' '#2a4a9a' '#102a64' '#e0e6f0' emblem_kpr 'GRAND' 'CASINO'
    casino_badge 5 '#2a0a3c' '#6a2a8a' '#3a1050' "$GOLD" emblem_palace "TOVAN'S" 'PALACE'
    casino_badge 6 '#4a0a0a' '#a82020' '#5a0c0c' "$GOLD" emblem_crown 'LION' 'CASINO'
    # Under a custom casino's name, which the table writes over it (lines up to 185 units):
    # a dark framed plaque, about 220 x 150 units.
    {
        gradient plaque 0 0 0 300 '#2f6b45' "$GREEN_DARK"
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.35"
        echo "roundrectangle 8,12 436,296 30,30"
        echo "fill-opacity 1"
        echo "fill 'url(#plaque)'"
        echo "stroke '$GOLD'"
        echo "stroke-width 8"
        echo "roundrectangle 4,4 432,290 30,30"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill none"
        echo "stroke '$GOLD'"
        echo "stroke-width 2"
        echo "roundrectangle 20,20 416,274 20,20"
        echo "pop graphic-context"
        pip 1 60 56 28 0 "$GOLD"
        pip 2 380 56 28 0 "$GOLD"
        pip 3 60 240 28 0 "$GOLD"
        pip 4 380 240 28 0 "$GOLD"
    } | image logos/logoCustomCasino.png 440 300
}

# ---------------------------------------------------------------- backgrounds and the rest

make_backgrounds() {
    # The settings, list and overlay screens' background, stretched over the screen (1x).
    convert -size 960x640 radial-gradient:'#1f5a3a-#0a2416' "$work/lbback.png"
    {
        local i j
        for ((j = 0; j < 8; j++)); do
            for ((i = 0; i < 12; i++)); do
                pip $(((i + j) % 4 + 1)) $((i * 80 + 40 + (j % 2) * 40)) $((j * 80 + 40)) 30 0 '#ffffff0e'
            done
        done
    } | draw lbsuits 960 640
    convert "$work/lbback.png" "$work/lbsuits.png" -compose Over -composite "$work/lbback.png"
    save "$work/lbback.png" "$out/backgrounds/leaderboardBack.png"
    # The launch image, portrait as the phone starts (1x, 640 x 1138): the felt with the logo and
    # the edition read upright once the app turns it a quarter to the left.
    convert -size 1138x640 radial-gradient:'#1f6b3a-#0b2e17' \
        \( "$out/logos/logo.png" -resize 764x \) -gravity center -geometry +0-60 -composite \
        \( "$out/logos/vantor.png" -resize 498x \) -gravity center -geometry +170+100 -composite \
        -rotate 90 "$work/launch.png"
    save "$work/launch.png" "$out/backgrounds/launch.png"
    # The row tile, tinted by its callers: light, with a soft edge.
    {
        gradient tile 0 0 0 160 '#ffffff' '#c4c4c4'
        echo "fill 'url(#tile)'"
        echo "stroke '#7a7a7a'"
        echo "stroke-width 3"
        echo "roundrectangle 2,2 637,157 18,18"
    } | image backgrounds/leaderboardTile.png 640 160
    # The cross-promotion list's row tile, shown as it is.
    {
        gradient tile 0 0 0 290 '#ffffff' '#e4ecf4'
        echo "fill 'url(#tile)'"
        echo "stroke '#8aa2c0'"
        echo "stroke-width 3"
        echo "roundrectangle 2,2 1197,287 22,22"
    } | image tables/leaderboardTile.png 1200 290
}

make_rest() {
    # The shop coin: a gold rim around a dark centre, so the gold number over it reads.
    {
        gradient rim 0 0 0 240 '#fff0a0' '#b8860b'
        echo "push graphic-context"
        echo "fill 'url(#rim)'"
        echo "stroke '#6b4a00'"
        echo "stroke-width 4"
        echo "circle 120,120 120,4"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill '#5a1a10'"
        echo "stroke '#8a6a10'"
        echo "stroke-width 3"
        echo "circle 120,120 120,30"
        echo "fill none"
        echo "stroke '#fff3b0'"
        echo "stroke-width 4"
        echo "stroke-dasharray 8,10"
        echo "circle 120,120 120,18"
        echo "pop graphic-context"
    } | image rest/coin.png 240 240
    # The picture frame, transparent inside (pictures are about 82 % of its size).
    {
        gradient frame 0 0 296 296 '#fff0a0' '#b8860b' '#fff0a0'
        echo "push graphic-context"
        echo "fill 'url(#frame)'"
        echo "fill-rule evenodd"
        echo "stroke '#6b4a00'"
        echo "stroke-width 3"
        echo "path 'M2,2 L294,2 L294,294 L2,294 Z M28,28 L28,268 L268,268 L268,28 Z'"
        echo "pop graphic-context"
        echo "fill none"
        echo "stroke '#6b4a00'"
        echo "stroke-width 2"
        echo "rectangle 14,14 282,282"
    } | image rest/frame.png 296 296
    {
        gradient arrow 0 0 200 0 '#ffe27a' '#c9930e'
        echo "fill 'url(#arrow)'"
        echo "stroke '#5a3a00'"
        echo "stroke-width 6"
        echo "polygon 100,6 192,120 132,120 132,294 68,294 68,120 8,120"
    } | image rest/arrow.png 200 300
    # The rules placard: a burgundy sign with a gold frame; the table writes the limits on it.
    {
        gradient sign 0 0 0 340 '#8e1a28' '#4a0810'
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.35"
        echo "roundrectangle 10,14 516,336 24,24"
        echo "fill-opacity 1"
        echo "fill 'url(#sign)'"
        echo "stroke '$GOLD'"
        echo "stroke-width 8"
        echo "roundrectangle 4,4 508,328 24,24"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "stroke '$GOLD'"
        echo "fill none"
        echo "stroke-width 2"
        echo "roundrectangle 22,22 490,310 14,14"
        echo "pop graphic-context"
    } | image rest/minmax.png 520 340
    # The achievement popup's paper.
    {
        echo "push graphic-context"
        echo "fill '#000000'"
        echo "fill-opacity 0.3"
        echo "roundrectangle 10,14 996,356 12,12"
        echo "fill-opacity 1"
        gradient paper 0 0 0 350 '#fffbea' '#f0e2b6'
        echo "fill 'url(#paper)'"
        echo "stroke '#b89a5a'"
        echo "stroke-width 3"
        echo "roundrectangle 4,4 990,346 12,12"
        echo "pop graphic-context"
        echo "push graphic-context"
        echo "fill none"
        echo "stroke '#d8c08a'"
        echo "stroke-width 2"
        echo "roundrectangle 18,18 976,332 8,8"
        echo "pop graphic-context"
    } | image rest/paper3.png 1000 360
    # The rate prompt's full-screen picture (1x, JPEG): a dark felt with five gold stars between
    # the prompt's top button and its text.
    convert -size 960x640 radial-gradient:'#2a6a44-#08200f' "$work/rate.png"
    {
        local k
        for k in 0 1 2 3 4; do
            echo "fill '$GOLD'"
            echo "stroke '#6b4a00'"
            echo "stroke-width 3"
            star $((320 + k * 80)) 200 34
        done
        pip 1 110 320 120 -15 '#ffffff20'
        pip 2 850 320 120 15 '#ffffff20'
    } | draw ratestars 960 640
    convert "$work/rate.png" "$work/ratestars.png" -compose Over -composite "$work/rate.png"
    save "$work/rate.png" "$out/rest/myRate.jpg"
}

# ---------------------------------------------------------------- flags

# The flags of the country table (flags/<id>.jpg, 160 x 100 pixels, 1x), simplified, from the
# drawings in make_images_flags.txt; id 197, no country, is a grey field with a question mark.
union_flag() {  # x y w h
    local x=$1 y=$2 w=$3 h=$4
    echo "push graphic-context"
    echo "fill '#012169'"
    echo "rectangle $x,$y $((x + w)),$((y + h))"
    echo "stroke '#ffffff'"
    echo "stroke-width $(calc "$h * 0.2")"
    echo "line $x,$y $((x + w)),$((y + h))"
    echo "line $x,$((y + h)) $((x + w)),$y"
    echo "stroke '#c8102e'"
    echo "stroke-width $(calc "$h * 0.07")"
    echo "line $x,$y $((x + w)),$((y + h))"
    echo "line $x,$((y + h)) $((x + w)),$y"
    echo "stroke none"
    echo "fill '#ffffff'"
    echo "rectangle $(calc "$x + $w / 2 - $h / 6"),$y $(calc "$x + $w / 2 + $h / 6"),$((y + h))"
    echo "rectangle $x,$(calc "$y + $h / 3") $((x + w)),$(calc "$y + $h * 2 / 3")"
    echo "fill '#c8102e'"
    echo "rectangle $(calc "$x + $w / 2 - $h / 10"),$y $(calc "$x + $w / 2 + $h / 10"),$((y + h))"
    echo "rectangle $x,$(calc "$y + $h * 0.4") $((x + w)),$(calc "$y + $h * 0.6")"
    echo "pop graphic-context"
}
stripes() {  # h|v weighted-list...
    local dir=$1 total=0 pos=0 item c wgt a b
    shift
    for item in "$@"; do total=$(calc "$total + ${item#*:}"); done
    for item in "$@"; do
        c=${item%%:*}; wgt=${item#*:}
        a=$pos; pos=$(calc "$pos + $wgt"); b=$pos
        echo "fill '#$c'"
        if [ "$dir" = h ]; then
            echo "rectangle 0,$(calc "100 * $a / $total") 160,$(calc "100 * $b / $total")"
        else
            echo "rectangle $(calc "160 * $a / $total"),0 $(calc "160 * $b / $total"),100"
        fi
    done
}
flag_drawing() {  # the drawing text of one flag
    local cmd
    echo "stroke none"
    local IFS=';'
    for cmd in $1; do
        IFS=' ' read -r -a a <<<"$cmd"
        ((${#a[@]})) || continue
        local op=${a[0]} c=${a[1]:-}
        case $op in
            h | v) local list=() k; for k in "${a[@]:1}"; do list+=("$k:1"); done; stripes "$op" "${list[@]}" ;;
            H) stripes h "${a[@]:1}" ;;
            V) stripes v "${a[@]:1}" ;;
            r) echo "fill '#$c'"; echo "rectangle ${a[2]},${a[3]} ${a[4]},${a[5]}" ;;
            p) local pts="" i
               for ((i = 2; i < ${#a[@]}; i += 2)); do pts+=" ${a[i]},${a[i + 1]}"; done
               echo "fill '#$c'"; echo "polygon$pts" ;;
            c) echo "fill '#$c'"; echo "circle ${a[2]},${a[3]} $(calc "${a[2]} + ${a[4]}"),${a[3]}" ;;
            o) echo "push graphic-context"; echo "fill none"; echo "stroke '#$c'"; echo "stroke-width ${a[5]}"
               echo "circle ${a[2]},${a[3]} $(calc "${a[2]} + ${a[4]}"),${a[3]}"; echo "pop graphic-context" ;;
            s) echo "fill '#$c'"; star "${a[2]}" "${a[3]}" "${a[4]}" "${a[5]:-0}" ;;
            m) local bx by
               bx=$(calc "${a[3]} + ${a[6]}"); by=$(calc "${a[4]} + ${a[7]:-0}")
               echo "fill '#$c'"; echo "circle ${a[3]},${a[4]} $(calc "${a[3]} + ${a[5]}"),${a[4]}"
               echo "fill '#${a[2]}'"; echo "circle $bx,$by $(calc "$bx + ${a[5]} * 0.8"),$by" ;;
            X) echo "fill '#$c'"
               echo "rectangle $(calc "${a[2]} - ${a[3]} / 2"),0 $(calc "${a[2]} + ${a[3]} / 2"),100"
               echo "rectangle 0,$(calc "50 - ${a[3]} / 2") 160,$(calc "50 + ${a[3]} / 2")" ;;
            d) echo "push graphic-context"; echo "stroke '#$c'"; echo "stroke-width ${a[2]}"
               echo "line 0,0 160,100"; echo "line 0,100 160,0"; echo "pop graphic-context" ;;
            E) echo "fill '#$c'"; echo "ellipse ${a[2]},${a[3]} ${a[4]},${a[5]} ${a[6]},${a[7]}" ;;
            g) local i j
               echo "fill '#$c'"
               for ((j = 0; j < ${a[7]}; j++)); do
                   for ((i = 0; i < ${a[6]}; i++)); do
                       local x y
                       x=$(calc "${a[2]} + $i * ${a[4]}"); y=$(calc "${a[3]} + $j * ${a[5]}")
                       echo "circle $x,$y $(calc "$x + ${a[8]}"),$y"
                   done
               done ;;
            uj) union_flag "${a[1]}" "${a[2]}" "${a[3]}" "${a[4]}" ;;
            *) echo "unknown flag drawing: $op" >&2; return 1 ;;
        esac
    done
}
make_flags() {
    local id=0 line name drawing
    while IFS= read -r line; do
        [[ -z $line || $line == \#* ]] && continue
        id=$((id + 1))
        name=${line%%|*}
        drawing=${line#*|}
        flag_drawing "$drawing" | draw flag 160 100
        convert "$work/flag.png" -fill none -stroke '#00000040' -strokewidth 2 -draw 'rectangle 0,0 159,99' \
            "$work/flag.png"
        save "$work/flag.png" "$out/flags/$id.jpg"
    done <"$flags_table"
    if ((id != 196)); then echo "make_images_flags.txt has $id flags, the country table 196" >&2; exit 1; fi
    {
        echo "fill '#d0d4da'"
        echo "rectangle 0,0 160,100"
        ctext 80 50 76 "$SANS_B" '#8a9099' '?'
    } | draw flag 160 100
    save "$work/flag.png" "$out/flags/197.jpg"
}

# ---------------------------------------------------------------- contact sheet

# For looking at the images: a mock table at 1x with the tints the app applies, and every file.
tint() { convert "$1" +level-colors "black,$2" "$3"; }
make_sheet() {
    local dir=$root/build-images
    mkdir -p "$dir"
    local felt=$work/s_felt.png
    tint "$out/table/desk.png" 'rgb(50,200,50)' "$felt"
    convert "$felt" -resize 600x1024! "$felt"
    convert -size 960x640 tile:"$felt" "$work/s_table.png"
    tint "$out/table/woodenEdge.png" 'rgb(131,58,24)' "$work/s_wood.png"
    tint "$out/buttons/roundedButton2.png" 'rgb(205,192,176)' "$work/s_act.png"
    tint "$out/buttons/roundedButton2.png" 'rgb(60,179,113)' "$work/s_deal.png"
    tint "$out/cards/cut.png" 'rgb(220,30,30)' "$work/s_cut.png"
    tint "$out/buttons/header.png" 'rgb(50,200,50)' "$work/s_head.png"
    local c=$out/cards
    convert "$work/s_table.png" \
        \( "$work/s_head.png" -resize 960x50! \) -geometry +0+0 -composite \
        \( "$out/buttons/back.png" -resize 50x50 \) -geometry +0+0 -composite \
        \( "$out/rest/shoe_pod.png" -resize 100x150! \) -geometry +820+60 -composite \
        \( "$c/back05.png" -resize 84x115! \) -geometry +828+68 -composite \
        \( "$out/rest/shoe.png" -resize 100x150! \) -geometry +820+60 -composite \
        \( "$work/s_cut.png" -resize 84x115! -rotate 90 \) -geometry +700+80 -composite \
        \( "$c/c1_11.png" -resize 84x115! \) -geometry +140+70 -composite \
        \( "$c/back05.png" -resize 84x115! \) -geometry +165+70 -composite \
        \( "$c/c2_10.png" -resize 84x115! \) -geometry +140+330 -composite \
        \( "$c/c3_7.png" -resize 84x115! \) -geometry +165+330 -composite \
        \( "$c/c4_13.png" -resize 84x115! \) -geometry +190+330 -composite \
        \( "$out/buttons/buttonsmall.png" -resize 40x28! +level-colors 'black,rgb(0,100,0)' \) -geometry +95+375 -composite \
        \( "$work/s_act.png" -resize 80x80 \) -geometry +560+330 -composite \
        \( "$work/s_act.png" -resize 80x80 \) -geometry +650+330 -composite \
        \( "$work/s_deal.png" -resize 80x80 \) -geometry +740+330 -composite \
        \( "$out/tables/logo.png" -resize 300x \) -geometry +330+210 -composite \
        \( "$out/tables/bj4.png" -resize 300x \) -geometry +330+280 -composite \
        \( "$out/tokens/token1.png" -resize 61x67 \) -geometry +250+500 -composite \
        \( "$out/tokens/token5.png" -resize 61x67 \) -geometry +320+500 -composite \
        \( "$out/tokens/token25.png" -resize 61x67 \) -geometry +390+500 -composite \
        \( "$out/tokens/token100.png" -resize 61x67 \) -geometry +460+500 -composite \
        \( "$out/tokens/token500.png" -resize 61x67 \) -geometry +530+500 -composite \
        \( "$out/tokens/token1000.png" -resize 61x67 \) -geometry +600+500 -composite \
        \( "$work/s_wood.png" -resize 960x40! \) -geometry +0+600 -composite \
        "$dir/table.png"
    montage -background '#336633' -fill white -pointsize 10 -label '%t' \
        "$out"/cards/c1_*.png "$out"/cards/c2_1[1-4].png "$out"/cards/back*.png "$out"/cards/cut.png \
        "$out"/buttons/*.png "$out"/icons/*.png "$out"/logos/*.png "$out"/rest/*.png "$out"/rest/*.jpg \
        "$out"/table/*.png "$out"/tables/*.png "$out"/tokens/*.png "$out"/backgrounds/*.png \
        -tile 12x -geometry '120x120>+4+4' "$dir/contact.png"
    montage -background '#333333' "$out"/flags/*.jpg -tile 20x -geometry 64x40+2+2 "$dir/flags.png"
    echo "contact sheets in $dir"
}

# ---------------------------------------------------------------- main

mkdir -p "$out"
make_card_faces
make_card_backs
make_cut_card
make_table
make_buttons
make_menu_buttons
make_icons
make_logo
make_casino_logos
make_backgrounds
make_rest
make_flags
if [ "${1:-}" = --sheet ]; then make_sheet; fi
