#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image, SDL2_ttf with FreeType, libogg and
# libvorbis for the game's own mixer, SQLite) from Debian's source packages with Emscripten, into
# PREFIX. Emscripten's own ports download their sources, which these machines cannot; Debian's
# source packages can be fetched.
# Each library is built once: a second run finds its stamp and skips it.
#   web/build_deps.sh BUILD_DIR        (libraries land in BUILD_DIR/prefix)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$build/prefix"
src="$build/src"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$prefix" "$src"

# A private apt state: fetching source packages changes nothing on the machine. Its source
# entries are the machine's own package entries turned into source entries (the same URIs,
# suites, components and keys, in either the one-line or the deb822 format), so the fetch goes
# through whatever mirror or proxy the machine's apt is set up with.
apt_dir="$build/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
source_entries() {
    local list parts f
    eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
    rm -rf "$apt_dir/sources.list.d" && mkdir -p "$apt_dir/sources.list.d"
    : > "$apt_dir/sources.list"
    for f in "$list" "$parts"*.list; do
        [ -f "$f" ] || continue
        sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$f" >> "$apt_dir/sources.list"
    done
    for f in "$parts"*.sources; do
        [ -f "$f" ] || continue
        sed -E 's/^[Tt]ypes:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
    done
    if [ ! -s "$apt_dir/sources.list" ] && [ -z "$(ls -A "$apt_dir/sources.list.d")" ]; then
        echo "web deps: this machine's apt configuration lists no package sources" >&2
        exit 1
    fi
}
packages=(libsdl2 libsdl2-image libsdl2-ttf freetype libogg libvorbis sqlite3)
fetch_sources() {
    # The stamp names what was fetched: a package added to the list is fetched the next time.
    [ "$(cat "$src/.fetched" 2>/dev/null)" = "${packages[*]}" ] && return
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    source_entries
    # A third-party repository without source packages only warns; a missing Debian source
    # package stops the fetch below with its name.
    apt-get "${apt_opts[@]}" -qq update || echo "web deps: some source indexes could not be had" >&2
    (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}")
    for t in "$src"/*.orig.tar.*; do tar -xf "$t" -C "$src"; done
    echo "${packages[*]}" > "$src/.fetched"
}

# emcc's optimiser runs under node and needs Debian's acorn, which node does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The emcc sysroot carries SDL 1.3 headers of its own; every library must see ours first.
export CFLAGS="-O2 -I$prefix/include -I$prefix/include/SDL2"
export CXXFLAGS="$CFLAGS"
cmake_lib() {  # NAME SOURCE_DIR [cmake options...]
    local name="$1" dir="$2"; shift 2
    [ -e "$build/.built-$name" ] && return
    echo "web deps: building $name"
    emcmake cmake -S "$dir" -B "$build/obj-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$build/obj-$name.log"
    cmake --build "$build/obj-$name" -j"$jobs" >> "$build/obj-$name.log"
    cmake --install "$build/obj-$name" >> "$build/obj-$name.log"
    touch "$build/.built-$name"
}

fetch_sources
# SDL2's configure runs some 300 checks, each a full link; the seed holds their answers for
# this Emscripten, so the configure takes seconds.
cmake_lib sdl2 "$(ls -d "$src"/SDL2-2.*/)" -C "$here/sdl2_seed.cmake" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(ls -d "$src"/freetype-2.*/)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(ls -d "$src"/SDL2_ttf-2.*/)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image "$(ls -d "$src"/SDL2_image-2.*/)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
# The Ogg Vorbis decoder of the game's own mixer (libvorbisfile, with libvorbis and libogg).
# CMake's type-size checks cannot read Emscripten's output: libogg is told wasm32's sizes.
ogg_sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    ogg_sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done
cmake_lib ogg "$(ls -d "$src"/libogg-1.*/)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}"
cmake_lib vorbis "$(ls -d "$src"/libvorbis-1.*/)" -DBUILD_TESTING=OFF

# SQLite: Debian's source has no amalgamation; its makefile writes one (needs tclsh).
if [ ! -e "$build/.built-sqlite" ]; then
    echo "web deps: building sqlite"
    sq="$(ls -d "$src"/sqlite3-3.*/ 2>/dev/null || ls -d "$src"/sqlite-*/)"
    mkdir -p "$build/obj-sqlite"
    (cd "$build/obj-sqlite" && "$sq/configure" --disable-tcl > configure.log && make sqlite3.c > make.log)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/obj-sqlite/sqlite3.c" \
        -o "$build/obj-sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$build/obj-sqlite/sqlite3.o"
    cp "$build/obj-sqlite/sqlite3.h" "$prefix/include/"
    touch "$build/.built-sqlite"
fi
echo "web deps: ready in $prefix"
