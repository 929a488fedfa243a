#!/usr/bin/env bash
# Regenerates fonts/ (bitmap charsets, text fonts) and images/theme/ (widget sheets) from the
# DejaVu fonts of fonts-dejavu-core. The output is committed; run this only to change it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dejavu=${DEJAVU_DIR:-/usr/share/fonts/truetype/dejavu}
build=${MAKE_FONTS_BUILD:-$root/build-make-fonts}
cmake -S "$root/tools/make_fonts" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" | grep -v "^\[" || true
mkdir -p "$root/fonts" "$root/images/theme"
"$build/make_fonts" "$dejavu" "$root"
cp "$dejavu/DejaVuSansCondensed-Bold.ttf" "$root/fonts/sing.ttf"
cp "$dejavu/DejaVuSansCondensed.ttf" "$root/fonts/ARIALN.ttf"
cp /usr/share/doc/fonts-dejavu-core/copyright "$root/fonts/DejaVu-LICENSE.txt"
