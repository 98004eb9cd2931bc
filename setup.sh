#!/usr/bin/env bash
# Installs what the build needs (Debian 12 / Ubuntu), then:
#   ./setup.sh [GAME OPTIONS]   builds the game and starts it (a window needs a display)
#   ./setup.sh test             builds everything and runs every test (the window test on a
#                               virtual display, xvfb-run)
#   ./setup.sh deb              builds the Debian package into build-deb/
#   ./setup.sh web [PORT]       builds the web page and serves it on 127.0.0.1
#   ./setup.sh web-test         builds the web page and plays it in headless Chromium
#   ./setup.sh install COMMAND  only installs what COMMAND needs (COMMAND: test, deb, ...)
# JOBS=N sets how many compile jobs the builds run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"

command="${1:-}"
install_only=no
if [ "$command" = install ]; then  # ./setup.sh install COMMAND: only the packages it needs
  install_only=yes
  command="${2:-start}"
fi
case "$command" in test | deb | web | web-test) ;; *) command=start ;; esac
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "setup.sh: JOBS must be a whole number of jobs, 1 or more (it is \"$jobs\")" >&2
  exit 2
fi

# The game in a window needs a display; say so before anything is installed or built.
if [ "$command" = start ] && [ "$install_only" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  windowless=no
  for a in "$@"; do
    case "$a" in --headless | --help | -h | --version) windowless=yes ;; esac
  done
  if [ "$windowless" = no ]; then
    echo "setup.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): start the game in a desktop session, or run ./setup.sh test" >&2
    exit 1
  fi
fi

native=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
        libsdl2-dev libsdl2-image-dev libvorbis-dev libsdl2-ttf-dev libcurl4-openssl-dev
        libdbus-1-dev)
case "$command" in
  start) packages=("${native[@]}") ;;
  test) packages=("${native[@]}" xvfb xauth dbus-daemon libglib2.0-bin desktop-file-utils
                  appstream python3) ;;
  deb) packages=("${native[@]}" debhelper dpkg-dev lintian) ;;
  web) packages=(cmake make emscripten tcl nodejs xz-utils) ;;
  web-test) packages=(cmake make emscripten tcl nodejs xz-utils chromium) ;;
esac
# Debian's nodejs comes without npm; a node installed from elsewhere may bring its own, and
# Debian's npm would then conflict with it.
if [ "$command" = web-test ] && ! command -v npm >/dev/null; then packages+=(npm); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
[ "$install_only" = no ] || exit 0

case "$command" in
  web | web-test)
    JOBS="$jobs" web/build.sh build-web
    if [ "$command" = web ]; then
      exec node web/serve.mjs build-web/game/app "${2:-8080}"  # ./setup.sh web [PORT]
    fi
    # The browser driver, from the npm registry: fetched again only when the lock file changed.
    if [ ! -e web/test/node_modules/.package-lock.json ] ||
       [ web/test/package-lock.json -nt web/test/node_modules/.package-lock.json ]; then
      (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    fi
    node web/test/save_guard.mjs
    node web/test/play.mjs build-web/game/app build-web/screenshots
    exec node web/test/sound.mjs build-web/game/app
    ;;
  deb)
    # dpkg-buildpackage writes next to the source folder; the results are moved into build-deb/.
    DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
    version=$(dpkg-parsechangelog -S Version)
    mkdir -p build-deb
    for f in ../korokuji_"$version"_*.deb ../korokuji-dbgsym_"$version"_*.deb \
             ../korokuji_"$version"_*.buildinfo ../korokuji_"$version"_*.changes; do
      if [ -e "$f" ]; then mv -f "$f" build-deb/; fi
    done
    echo "package: $(ls build-deb/korokuji_"$version"_*.deb)"
    exit
    ;;
esac

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$command" = test ]; then
  cmake --build build -j"$jobs"
  # The real-window test opens its window on a virtual display of its own (xvfb-run), so every
  # test runs with or without a display, and none opens a window on the player's desktop.
  ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
else
  cmake --build build -j"$jobs" --target korokuji
  exec ./build/app/korokuji "$@"
fi
