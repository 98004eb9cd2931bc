#!/usr/bin/env bash
# Builds the web page of the game into BUILD_DIR/game/app (korokuji.html, .js, .wasm, .data),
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

mkdir -p "$build/bare"
if [ ! -e "$build/bare/bare.html" ] || [ "$root/web/bare/bare.c" -nt "$build/bare/bare.html" ]; then
    emcc -O2 "$root/web/bare/bare.c" -o "$build/bare/bare.html" -I"$prefix/include/SDL2" \
        -L"$prefix/lib" -lSDL2_ttf -lfreetype -lSDL2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 \
        --shell-file "$root/web/bare/shell.html" \
        --preload-file "$root/resources/Fonts/DejaVuSans.ttf@/font.ttf"
fi
echo "web build: $build/game/app/korokuji.html"
