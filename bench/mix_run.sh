#!/bin/sh
# Records what a player hears over five minutes of play (bench/mix_run.qa: the story, the
# title, fifteen stages cleared with their wins, melts, crystals and the page unlock, and the
# title again) through SDL's disk audio driver, and reports the mix: its peak, how many
# samples reached full scale, and its loudness. Not part of CI.
#
# The game runs the script in a window on the dummy video driver; its sound is mixed in step
# with the game's clock (KOROKUJI_SOUND_FOLLOWS_CLOCK=1), so the disk driver can run at full
# speed (SDL_DISKAUDIODELAY=0) and the recording still lines up with the play.
#
# Usage: bench/mix_run.sh [build-dir]        (default: build). Needs python3 and ffmpeg.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s)
SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/mix.f32" SDL_DISKAUDIODELAY=0 KOROKUJI_SOUND_FOLLOWS_CLOCK=1 \
    KOROKUJI_DEBUG=1 "$build/app/korokuji" --data-dir "$work/data" --lang en --seed 1 \
    --ads-fill 0 --script "$here/mix_run.qa" >/dev/null 2>"$work/log" || {
    cat "$work/log" >&2
    exit 1
}
echo "played in $(($(date +%s) - start)) s of wall time"

# The mix: 44.1 kHz stereo float, as the game's mixer produces it.
python3 - "$work/mix.f32" <<'PY'
import array, math, sys
samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
peak = max(abs(v) for v in samples)
full = sum(1 for v in samples if abs(v) >= 1.0)
# what a 16-bit output would have clipped
clipped16 = sum(1 for v in samples if abs(v) >= 32767 / 32768)
# where the limiter held the sum down (within 0.1 dB of its -1 dBFS ceiling)
held = sum(1 for v in samples if abs(v) >= 0.891 * 0.9886)
print(f"recorded {len(samples) / 2 / 44100:.1f} s")
print(f"peak {20 * math.log10(peak) if peak else -math.inf:.2f} dBFS")
print(f"samples at full scale {full}, at 16-bit full scale {clipped16}")
print(f"samples held at the limiter's ceiling {held}")
PY
ffmpeg -nostats -hide_banner -f f32le -ar 44100 -ac 2 -i "$work/mix.f32" -af ebur128=peak=true \
    -f null - 2>&1 | awk '/Summary:/ { s = 1 } s && /I:|LRA:|Peak:/ { print "  " $0 }'
