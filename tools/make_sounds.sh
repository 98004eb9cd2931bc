#!/bin/sh
# Synthesises the game's sound effects with SoX (the music: tools/make_music.sh).
#
# Usage: tools/make_sounds.sh [output-dir]        (default: resources/Sound)
#
# Effects are 22050 Hz mono 16-bit WAV.
# -R makes SoX's random numbers repeatable (noise, Ogg serial numbers) and
# -D turns dithering off, so two runs write identical files.
set -eu

. "$(dirname "$0")/sound_kit.sh"

# gen2 FILE SYNTH-AND-EFFECTS...: the same, synthesised at twice the rate
# (SoX plucks strings only at 44.1-48 kHz) and then halved
gen2() { sx -r $((RATE * 2)) -c 1 -n -r "$RATE" -c 1 -b 16 "$@"; }

# hz NOTE: frequency of a note name such as A4, F#5 or Bb3
hz() {
    echo "$1" | awk '{
        step["C"] = 0; step["D"] = 2; step["E"] = 4; step["F"] = 5
        step["G"] = 7; step["A"] = 9; step["B"] = 11
        n = step[substr($0, 1, 1)]; rest = substr($0, 2)
        if (substr(rest, 1, 1) == "#") { n++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { n--; rest = substr(rest, 2) }
        printf "%.3f", 440 * 2 ^ ((12 * (rest + 1) + n - 69) / 12)
    }'
}

# ---------------------------------------------------------------------------
# Sound effects

# soft bubbly pops for taps and buttons
gen "$tmp/tap.wav" synth 0.07 sine 520-1250 fade l 0.003 0.07 0.06 gain -n -8
gen "$tmp/push.wav" synth 0.08 sine 380-900 sine mix 760-1800 fade l 0.003 0.08 0.07 gain -n -7

# "pu-pi": a tile turns
gen "$tmp/rot1.wav" synth 0.055 sine 850-1150 fade l 0.003 0.055 0.045
gen "$tmp/rot2.wav" synth 0.075 sine 1150-1600 fade l 0.003 0.075 0.065
sx "$tmp/rot1.wav" "$tmp/rot2.wav" "$tmp/rotate.wav" gain -n -8

# a soft upward whoosh: a tile slides
gen "$tmp/move_tone.wav" synth 0.18 sine 330-820 fade q 0.02 0.18 0.12
gen "$tmp/move_air.wav" synth 0.18 pinknoise lowpass 1800 fade q 0.03 0.18 0.14 gain -18
sx -m "$tmp/move_tone.wav" "$tmp/move_air.wav" "$tmp/move.wav" gain -n -9

# a bright little "ting": two halves complete a whale
gen "$tmp/much.wav" synth 0.22 sine 1568 sine mix 3136 fade l 0.002 0.22 0.2 gain -n -3

# rising two-note chime: a tile becomes good
gen "$tmp/good1.wav" synth 0.09 sine "$(hz C6)" sine mix "$(hz C7)" fade l 0.002 0.09 0.08
gen "$tmp/good2.wav" synth 0.34 sine "$(hz G6)" sine mix "$(hz G7)" fade l 0.002 0.34 0.32
sx "$tmp/good1.wav" "$tmp/good2.wav" "$tmp/good.wav" gain -n -5

# sparkle run with a touch of echo: the finished board shines
set --
for note in C7 E7 G7 E7 G7 C8; do
    gen "$tmp/shine_$#.wav" synth 0.07 sine "$(hz $note)" fade l 0.002 0.07 0.065
    set -- "$@" "$tmp/shine_$#.wav"
done
sx "$@" "$tmp/shine_dry.wav" pad 0 0.3
sx "$tmp/shine_dry.wav" "$tmp/shine.wav" reverb 40 50 70 fade t 0 0.72 0.25 gain -n -6

# "clack-ding": a tile is locked by a hint
gen "$tmp/lock_clack.wav" synth 0.03 whitenoise highpass 1500 fade l 0 0.03 0.028 pad 0 0.29
gen "$tmp/lock_ding.wav" synth 0.32 sine 880 sine mix 1760 fade l 0.004 0.32 0.3
sx -m -v 0.6 "$tmp/lock_clack.wav" -v 1 "$tmp/lock_ding.wav" "$tmp/tileLock.wav" gain -n -4

# rising pentatonic glissando with echo: the hint's magic
set --
for note in C6 D6 E6 G6 A6 C7 D7 E7; do
    gen "$tmp/magic_$#.wav" synth 0.06 sine "$(hz $note)" fade l 0.002 0.06 0.055
    set -- "$@" "$tmp/magic_$#.wav"
done
sx "$@" "$tmp/magic_dry.wav" pad 0 0.3
sx "$tmp/magic_dry.wav" "$tmp/magic.wav" reverb 50 50 80 fade t 0 0.78 0.3 gain -n -6

# a short burst of TV static with a flutter
gen "$tmp/noiz.wav" synth 0.6 whitenoise bandpass 2400 1.2q tremolo 55 45 fade t 0.02 0.6 0.15 gain -n -8

# happy jingle: a quick climb and a ringing chord
set --
for note in G5 C6 E6 G6; do
    gen2 "$tmp/win_$#.wav" synth 0.13 pluck "$(hz $note)" fade t 0.002 0.13 0.03
    set -- "$@" "$tmp/win_$#.wav"
done
sx "$@" "$tmp/win_run.wav"
gen2 "$tmp/win_c.wav" synth 1.0 pluck "$(hz C6)" fade t 0.002 1.0 0.6
gen2 "$tmp/win_e.wav" synth 1.0 pluck "$(hz E6)" fade t 0.002 1.0 0.6
gen2 "$tmp/win_g.wav" synth 1.0 pluck "$(hz G6)" fade t 0.002 1.0 0.6
gen "$tmp/win_high.wav" synth 1.0 sine "$(hz C7)" fade l 0.002 1.0 0.95
sx -m "$tmp/win_c.wav" "$tmp/win_e.wav" "$tmp/win_g.wav" "$tmp/win_high.wav" "$tmp/win_chord.wav"
sx "$tmp/win_run.wav" "$tmp/win_chord.wav" "$tmp/win.wav" lowpass 4500 reverb 30 50 50 trim 0 1.55 fade t 0 1.55 0.2 gain -n -3

for name in tap push rotate move much good shine tileLock magic noiz win; do
    sx "$tmp/$name.wav" -r "$RATE" -c 1 -b 16 "$out/$name.wav"
done

# One level for every effect (see level_effects.sh).
sh "$here/level_effects.sh" "$out"
