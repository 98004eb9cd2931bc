#!/usr/bin/env bash
# Installs what the build needs (Debian 12 / Ubuntu), builds the game, then either starts it
# (./setup.sh [game options]) or runs every test (./setup.sh test).
# The web page: ./setup.sh web builds it and serves it on 127.0.0.1; ./setup.sh web-test builds
# it and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libcurl4-openssl-dev
          xvfb xauth dbus-daemon libdbus-1-dev libglib2.0-bin desktop-file-utils appstream)
case "${1:-}" in
  web) packages=(cmake make emscripten tcl nodejs) ;;
  web-test) packages=(cmake make emscripten tcl nodejs chromium) ;;
esac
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

if [ "${1:-}" = "web" ] || [ "${1:-}" = "web-test" ]; then
  web/build.sh build-web
  if [ "$1" = "web" ]; then
    exec node web/serve.mjs build-web/game/app "${2:-8080}"  # ./setup.sh web [PORT]
  fi
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
  node web/test/play.mjs build-web/game/app build-web/screenshots
  node web/test/sound.mjs build-web/game/app
  exit
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ "${1:-}" = "test" ]; then
  ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
else
  exec ./build/app/korokuji "$@"
fi
