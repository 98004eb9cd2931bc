#!/bin/sh
# Synthesises the select screen's currency sounds with SoX: crystals and diamonds arriving,
# the spent diamond hitting its button, the no-diamond buzz, the message window and the
# mode-clear fanfare.
#
# Usage: tools/make_currency_sounds.sh [output-dir]        (default: resources/Sound)
#
# 22050 Hz mono 16-bit WAV; -R and -D keep two runs byte-identical.
set -eu

. "$(dirname "$0")/sound_kit.sh"

# a tiny glassy tick for each crystal lit in the row
gen "$out/getCrystal.wav" synth 0.09 sine 2349 sine mix 4698 fade l 0.002 0.09 0.08 gain -n -9
# a round two-tone "plink" for each diamond counted
gen "$tmp/d1.wav" synth 0.07 sine 1319 fade l 0.002 0.07 0.05
gen "$tmp/d2.wav" synth 0.16 sine 1976 sine mix 3951 fade l 0.002 0.16 0.14
sx "$tmp/d1.wav" "$tmp/d2.wav" "$out/getDiamond.wav" gain -n -6
# a soft pop as a gained diamond appears
gen "$out/popup.wav" synth 0.06 sine 300-900 fade l 0.002 0.06 0.05 gain -n -8
# glass: the spent diamond strikes its stage button
gen "$tmp/g1.wav" synth 0.25 sine 3520 sine mix 4435 sine mix 5274 fade l 0.001 0.25 0.24
gen "$tmp/g2.wav" synth 0.25 whitenoise highpass 5000 fade l 0.001 0.05 0.045 gain -12
sx -m "$tmp/g1.wav" "$tmp/g2.wav" "$out/glass.wav" gain -n -6
# shine3: a short bright sweep after the strike
gen "$out/shine3.wav" synth 0.35 sine 1500-3200 sine mix 3000-6400 fade q 0.01 0.35 0.3 gain -n -10
# canNot: a low double buzz, no diamond left
gen "$tmp/n1.wav" synth 0.11 square 180 lowpass 900 fade l 0.005 0.11 0.03
gen "$tmp/n2.wav" synth 0.05 sine 10 gain -60
sx "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n1.wav" "$out/canNot.wav" gain -n -8
# alert: the message window opens (rising three-note chime)
for n in 1 2 3; do
    f=$(echo "$n" | awk '{ split("1047 1319 1568", f, " "); print f[$1] }')
    gen "$tmp/a$n.wav" synth 0.12 sine "$f" sine mix "$((f * 2))" fade l 0.002 0.12 0.1
done
sx "$tmp/a1.wav" "$tmp/a2.wav" "$tmp/a3.wav" "$out/alert.wav" gain -n -6
# shine2: the mode-clear fanfare, an arpeggio under a shimmer
for n in 1 2 3 4; do
    f=$(echo "$n" | awk '{ split("523 659 784 1047", f, " "); print f[$1] }')
    gen "$tmp/f$n.wav" synth 0.18 sine "$f" sine mix "$((f * 2))" fade l 0.003 0.18 0.12
done
gen "$tmp/tail.wav" synth 1.2 sine 1047 sine mix 1568 sine mix 2093 tremolo 7 40 fade q 0.01 1.2 1.0
sx "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$tmp/f4.wav" "$tmp/tail.wav" "$out/shine2.wav" gain -n -5

# One level for every effect (see level_effects.sh).
sh "$here/level_effects.sh" "$out"
