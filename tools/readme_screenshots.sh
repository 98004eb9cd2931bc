#!/usr/bin/env bash
# Takes the README's screenshots by playing QA scripts in a window on a virtual display.
# usage: tools/readme_screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/app/korokuji"
out=docs
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shoot() {  # name, script, debug controls (0 or 1)
    rm -rf "$data"/*
    printf '%s\nscreenshot %s/%s.png\n' "$2" "$out" "$1" |
        KOROKUJI_DEBUG="$3" xvfb-run -a -s "-screen 0 720x1280x24" \
            "$game" --data-dir "$data" --seed 11 --lang en --script - > /dev/null
}

shoot title $'set-int SHOWOPENING 0\nscene Title\nwait 3' 0
shoot select $'set-int GAMEMODE 0\nscene Select\nwait 2' 0
shoot turn-only $'set-int GAMEMODE 0\nset-int STAGENO 140\nscene Puzzle\nwait 4\ntap 0 0.2\nwait 0.6' 0
shoot exchange $'set-int GAMEMODE 1\nset-int STAGENO 200\nscene Puzzle\nwait 4\npress 0 0.2\nmove 1.5 1\nmove 3 1.5\nrelease 3 1.5\nwait 0.6' 0
shoot win-panel $'set-int GAMEMODE 1\nset-int STAGENO 60\nscene Puzzle\nwait 4.5\nclick debugBtn\nwait 2.3' 1
echo "written: $out/title.png $out/select.png $out/turn-only.png $out/exchange.png $out/win-panel.png"
