#!/bin/sh
# Synthesises the select screen's sound effects with SoX: the arrow's click, the rising chime
# of a page about to unlock (pirorin) and the unlock itself (22050 Hz mono 16-bit WAV).
#
# Usage: tools/make_select_sounds.sh [output-dir]        (default: resources/Sound)
set -eu

. "$(dirname "$0")/sound_kit.sh"

gen "$out/click.wav" synth 0.06 sine 1800 fade q 0.002 0.06 0.05 gain -6
# four rising notes, C6 E6 G6 C7
i=0
for f in 1046.5 1318.5 1568 2093; do
    gen "$tmp/n$i.wav" synth 0.11 sine "$f" fade q 0.004 0.11 0.05 gain -5
    i=$((i + 1))
done
sox -R -D -V1 "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$out/pirorin.wav" reverb 30
gen "$out/unlock.wav" synth 0.5 square 330 sine 660 fade q 0.004 0.5 0.35 lowpass 2500 gain -8

# One level for every effect (see level_effects.sh).
sh "$here/level_effects.sh" "$out"
