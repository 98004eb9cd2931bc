#!/bin/sh
# Renders the three music pieces from their scores in tools/music/*.abc:
#   abc2midi (abcmidi) -> fluidsynth with the MuseScore General SoundFont
#   (musescore-general-soundfont-small) -> SoX reverb -> one seamless loop at
#   -18 LUFS integrated -> Ogg Vorbis with its loop in the comments.
#
# Usage: tools/make_music.sh [output-dir]        (default: resources/Sound)
#
# A score says how many bars its introduction and its repeating tune have
# ("% intro-bars: N", "% body-bars: N") and plays the tune twice (|: ... :|);
# its introduction ends with the tune's own last bar. From the tune's first bar
# on, the music then repeats itself one tune later (the ringing notes and the
# reverb included), so any stretch of one tune's length loops; tools/music/seam.py
# picks where in the first bar it starts, at a steady spot. The file ends at the
# loop's end; LOOPSTART and LOOPLENGTH (in samples, the comments the game's
# mixer honours) keep the introduction out of the repeats. FluidSynth's own reverb and
# chorus are off because they wander over time; SoX's reverb does not.
set -eu

. "$(dirname "$0")/sound_kit.sh"

SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf3/MuseScore_General_Lite.sf3}
MUSIC_RATE=44100  # the mixer's rate: resampling music on the way would blur its loop points
TARGET_LUFS=-18

# field NAME FILE: the value of a "% NAME: value" line of a score
field() { sed -n "s/^% $1: *\([0-9]*\).*/\1/p" "$2"; }

# bar_samples FILE: samples per bar, from the score's M: and Q: (Q:a/b=bpm)
bar_samples() {
    awk -v rate="$MUSIC_RATE" -F'[:/=]' '
        /^M:/ { mn = $2; md = $3 }
        /^Q:/ { qn = $2; qd = $3; bpm = $4 }
        END {
            num = mn * qd * 60 * rate; den = md * qn * bpm
            if (num % den) { print "a bar is not a whole number of samples" > "/dev/stderr"; exit 1 }
            print num / den
        }' "$1"
}

for score in "$here"/music/*.abc; do
    name=$(basename "$score" .abc)
    bar=$(bar_samples "$score")
    intro=$(($(field intro-bars "$score") * bar))
    body=$(($(field body-bars "$score") * bar))

    abc2midi "$score" -o "$tmp/$name.mid" >/dev/null
    fluidsynth -ni -q -g 0.5 -r "$MUSIC_RATE" -o synth.chorus.active=0 -o synth.reverb.active=0 \
        -o audio.file.format=s32 -F "$tmp/$name.dry.wav" "$SOUNDFONT" "$tmp/$name.mid" >/dev/null
    sx "$tmp/$name.dry.wav" -b 32 "$tmp/$name.wet.wav" reverb 40 50 70 80 10 -4

    # The second time through starts as the first one did after its introduction, so any
    # stretch of one tune's length from there on loops; seam.py picks a steady spot in the
    # first bar for the join.
    sx "$tmp/$name.wet.wav" -b 16 "$tmp/$name.look.wav"
    shift=$(python3 "$here/music/seam.py" "$tmp/$name.look.wav" "$intro" "$body" "$bar")
    start=$((intro + shift))
    sx "$tmp/$name.wet.wav" "$tmp/$name.loop.wav" trim 0 "$((start + body))s"

    gain=$(lufs "$tmp/$name.loop.wav" | awk -v t="$TARGET_LUFS" '{ printf "%.2f", t - $1 }')
    sx "$tmp/$name.loop.wav" -b 16 "$tmp/$name.wav" gain "$gain"

    title=$(sed -n 's/^T://p' "$score" | head -n 1)
    oggenc -Q -q 0 --serial 1 -t "$title" -c "LOOPSTART=$start" -c "LOOPLENGTH=$body" \
        -o "$out/$name.ogg" "$tmp/$name.wav"
    echo "$name: $(soxi -D "$out/$name.ogg") s, loop $start + $body samples, gain $gain dB"
done
