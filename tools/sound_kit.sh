# Shared by the sound scripts (sourced): where clips go, a scratch folder, and SoX at the
# game's format. Usage in a script: . "$(dirname "$0")/sound_kit.sh"  (then $out, $tmp).
# -R makes SoX's random numbers repeatable (noise, Ogg serial numbers) and -D turns
# dithering off, so two runs write identical files.
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources/Sound}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=22050

sx() { sox -R -D -V1 "$@"; }

# gen FILE SYNTH-AND-EFFECTS...: a 22050 Hz mono 16-bit clip made from nothing
gen() { sx -r "$RATE" -c 1 -n -r "$RATE" -c 1 -b 16 "$@"; }

# lufs FILE: integrated loudness (EBU R 128) of a file, in LUFS
lufs() {
    ffmpeg -nostats -hide_banner -i "$1" -af ebur128 -f null - 2>&1 |
        awk '/Integrated loudness:/ { s = 1 } s && /I:/ { print $2; exit }'
}

# momentary_max FILE: the loudest 400 ms of a file (EBU R 128 momentary loudness), in LUFS;
# the file is padded with silence so that a short clip is measured too
momentary_max() {
    ffmpeg -nostats -hide_banner -i "$1" -af apad=pad_dur=0.5,ebur128 -f null - 2>&1 | awk '
        BEGIN { m = -200 }
        / t: / { for (k = 1; k < NF; k++) if ($k == "M:" && $(k + 1) + 0 > m) m = $(k + 1) + 0 }
        END { print m }'
}
