#!/usr/bin/env python3
"""Finds where a piece's loop should join: seam.py WAV START LENGTH SPAN.

WAV is the rendered piece (16 or 32-bit PCM) and [START, START + LENGTH) a
loop that repeats the music exactly, in samples. Any loop shifted by up to SPAN
samples repeats it nearly as well; this prints the shift whose seam falls in
the steadiest place: the step from the last sample to the first is small (at
most half of the loop's 99th-percentile step between neighbouring samples),
and the 50 ms heard before the end and the 50 ms heard after the start differ
least in level, so no note starts or stops right at the seam.
Python standard library only.
"""
import array
import math
import sys
import wave


def channels(path):
    with wave.open(path) as w:
        width, count, rate = w.getsampwidth(), w.getnchannels(), w.getframerate()
        data = array.array({2: "h", 4: "i"}[width])
        data.frombytes(w.readframes(w.getnframes()))
    return [data[c::count] for c in range(count)], rate


def level(x, begin, end):
    return 10 * math.log10(sum(v * v for v in x[begin:end]) / (end - begin) + 1.0)


def main():
    path, start, length, span = sys.argv[1], *map(int, sys.argv[2:5])
    xs, rate = channels(path)
    window, step = rate // 20, rate // 200
    p99 = [percentile99(x, start, start + length) for x in xs]
    best = None
    for shift in range(0, span, step // 10):
        s, e = start + shift, start + shift + length
        if e > len(xs[0]):
            break
        if any(abs(x[e - 1] - x[s]) > p / 2 for x, p in zip(xs, p99)):
            continue
        diff = max(abs(level(x, e - window, e) - level(x, s, s + window)) for x in xs)
        if best is None or diff < best[0] - 0.05:
            best = (diff, shift)
    print(best[1])


def percentile99(x, begin, end):
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(begin, end - 1, 7))
    return steps[len(steps) * 99 // 100]


if __name__ == "__main__":
    main()
