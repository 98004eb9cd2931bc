#!/bin/sh
# Brings the sound effects to one level: every effect peaks at -6 dBFS, except that one whose
# loudest moment (EBU R 128 momentary loudness, 400 ms) would pass -18 LUFS is turned down to
# it, so a long ringing fanfare is no louder to the ear than a short tick. Over the music
# (-18 LUFS integrated) they stand out without shouting, and no effect comes near full scale.
# Running it again changes nothing. Needs sox and ffmpeg.
#
# Usage: tools/level_effects.sh [sound-dir]        (default: resources/Sound)
set -eu

. "$(dirname "$0")/sound_kit.sh"

PEAK=-6
MOMENTARY=-18

for f in "$out"/*.wav; do
    peak=$(sox "$f" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }')
    loudest=$(momentary_max "$f")
    gain=$(awk -v p="$peak" -v m="$loudest" -v tp="$PEAK" -v tm="$MOMENTARY" 'BEGIN {
        g = tp - p; if (tm - m < g) g = tm - m
        if (g > -0.05 && g < 0.05) g = 0
        printf "%.2f", g }')
    if [ "$gain" != 0.00 ]; then
        sx "$f" "$tmp/levelled.wav" gain "$gain"
        mv "$tmp/levelled.wav" "$f"
    fi
done
