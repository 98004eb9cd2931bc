#!/usr/bin/env bash
# Builds the web page of the game into BUILD_DIR/game/app (korokuji.html, .js, .wasm, .data; the
# later.js/.data fetched after the first frame; icons, manifests and the service worker),
# and the bare SDL page it is measured against into BUILD_DIR/bare. The libraries come from
# web/build_deps.sh, cached in BUILD_DIR/deps.
#   web/build.sh [BUILD_DIR]      (default: build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)"
# emcc's optimiser runs under node and needs Debian's acorn, which node does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

"$root/web/build_deps.sh" "$build/deps"
prefix="$build/deps/prefix"

emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" > /dev/null
cmake --build "$build/game" -j"${JOBS:-$(nproc)}" --target korokuji

# What the first screens do not show, fetched after the first frame (web/later.txt).
app="$build/game/app"
later=()
while IFS= read -r pattern; do
    case "$pattern" in ''|'#'*) continue ;; esac
    for file in "$root"/resources/$pattern; do later+=("$file@/resources/${file#"$root"/resources/}"); done
done < "$root/web/later.txt"
python3 /usr/share/emscripten/tools/file_packager.py "$app/later.data" --preload "${later[@]}" \
    --js-output="$app/later.js" > /dev/null

# The splash's pictures beside the page too: the page has the browser decode them at once.
mkdir -p "$app/splash"
cp "$root"/resources/Title/logo{Mark,EN,JP}.svg "$app/splash/"

# The icons, the manifests and the service worker of the installable page.
if [ ! -e "$build/raster.js" ] || [ "$root/web/icons/raster.c" -nt "$build/raster.js" ]; then
    emcc -O1 "$root/web/icons/raster.c" -o "$build/raster.js" -I"$prefix/include/SDL2" \
        -L"$prefix/lib" -lSDL2_image -lSDL2 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
fi
mkdir -p "$app/icons"
icon="$root/resources/Icon/korokuji.svg"
node --no-experimental-fetch "$build/raster.js" "$icon" 192 "$app/icons/icon-192.rgba"
node --no-experimental-fetch "$build/raster.js" "$icon" 512 "$app/icons/icon-512.rgba"
node --no-experimental-fetch "$build/raster.js" "$icon" 512 "$app/icons/icon-maskable-512.rgba" bfe7ff
node "$root/web/page_files.mjs" "$app"

mkdir -p "$build/bare"
if [ ! -e "$build/bare/bare.html" ] || [ "$root/web/bare/bare.c" -nt "$build/bare/bare.html" ]; then
    emcc -O2 "$root/web/bare/bare.c" -o "$build/bare/bare.html" -I"$prefix/include/SDL2" \
        -L"$prefix/lib" -lSDL2_ttf -lfreetype -lSDL2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 \
        --shell-file "$root/web/bare/shell.html" \
        --preload-file "$root/resources/Fonts/DejaVuSans.ttf@/font.ttf"
fi
echo "web build: $build/game/app/korokuji.html"
