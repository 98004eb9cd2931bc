#!/bin/sh
# Measures the game's sounds as the README's credits table gives them: for each music piece its
# integrated loudness (EBU R 128, target -18 LUFS) and true peak; for each effect its sample
# peak (they are matched by peak) and its loudest moment (momentary loudness, 400 ms).
# Needs ffmpeg and sox.
#
# Usage: tools/measure_loudness.sh [sound-dir]        (default: resources/Sound)
set -eu

. "$(dirname "$0")/sound_kit.sh"
dir=$out

# ebur FILE: "integrated true-peak max-momentary" of a file
ebur() {
    ffmpeg -nostats -hide_banner -i "$1" -af ebur128=peak=true -f null - 2>&1 | awk '
        BEGIN { m = -200 }
        / t: / { for (k = 1; k < NF; k++) if ($k == "M:" && $(k + 1) + 0 > m) m = $(k + 1) + 0 }
        /Integrated loudness:/ { s = "i" } s == "i" && / I:/ { i = $2; s = "" }
        /True peak:/ { s = "p" } s == "p" && /Peak:/ { p = $2; s = "" }
        END { print i, p, m }'
}

echo "| music | length (s) | integrated (LUFS) | true peak (dBTP) | loop start, length (samples) |"
echo "|---|---|---|---|---|"
for f in "$dir"/bgm_*.ogg; do
    set -- $(ebur "$f")
    loop=$(vorbiscomment -l "$f" 2>/dev/null | sed -n 's/^LOOPSTART=//p;s/^LOOPLENGTH=//p' | paste -sd, -)
    printf '| %s | %.1f | %s | %s | %s |\n' "$(basename "$f" .ogg)" "$(soxi -D "$f")" "$1" "$2" "$loop"
done
echo
echo "| effect | peak (dBFS) | loudest moment (LUFS) |"
echo "|---|---|---|"
for f in "$dir"/*.wav; do
    peak=$(sox "$f" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }')
    printf '| %s | %s | %s |\n' "$(basename "$f" .wav)" "$peak" "$(momentary_max "$f")"
done
