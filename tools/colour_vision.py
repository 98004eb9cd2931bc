#!/usr/bin/python3
"""Shows a screenshot as players with a colour-vision deficiency see it.

Usage: tools/colour_vision.py SCREENSHOT.png OUT.png [--crop X,Y,W,H] [--zoom N]

Writes one picture with four panels side by side: the screenshot as it is, then as seen with
protanopia (no red cones), deuteranopia (no green cones) and tritanopia (no blue cones). The
simulation is the one of Machado, Oliveira and Fernandes (2009) at full severity, applied in
linear RGB. --crop takes a part of the screenshot first (pixels from the top left), --zoom
enlarges it by a whole factor, so that small marks can be judged.

Python 3 standard library only: a small PNG reader (8-bit greyscale, RGB, RGBA, palette;
not interlaced) and writer.
"""

import struct
import sys
import zlib

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


class Picture:
    def __init__(self, width, height, rows):
        self.width, self.height = width, height
        self.rows = rows  # height lists of width (r, g, b) tuples


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    pos, idat, palette = 8, [], None
    width = height = depth = kind = interlace = None
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif tag == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif tag == b"IDAT":
            idat.append(body)
        elif tag == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 6: 4}.get(kind)
    if width is None or depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNG pictures are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 255
        previous = line
        if kind == 0:
            rows.append([(v, v, v) for v in line])
        elif kind == 3:
            rows.append([palette[v] for v in line])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
    return Picture(width, height, rows)


def write_png(path, picture):
    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body +
                struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))
    raw = bytearray()
    for row in picture.rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def to_linear(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    v = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return round(v * 255)


def simulate(picture, matrix):
    linear = [to_linear(v) for v in range(256)]
    cache = {}
    rows = []
    for row in picture.rows:
        out = []
        for px in row:
            seen = cache.get(px)
            if seen is None:
                r, g, b = (linear[v] for v in px)
                seen = tuple(to_srgb(m[0] * r + m[1] * g + m[2] * b) for m in matrix)
                cache[px] = seen
            out.append(seen)
        rows.append(out)
    return Picture(picture.width, picture.height, rows)


def crop(picture, x, y, w, h):
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > picture.width or y + h > picture.height:
        raise ValueError(f"the crop {x},{y},{w},{h} leaves the {picture.width} x "
                         f"{picture.height} picture")
    return Picture(w, h, [row[x:x + w] for row in picture.rows[y:y + h]])


def zoom(picture, k):
    rows = []
    for row in picture.rows:
        wide = [px for px in row for _ in range(k)]
        rows.extend([wide] * k)
    return Picture(picture.width * k, picture.height * k, rows)


def side_by_side(pictures, gap=8):
    height = max(p.height for p in pictures)
    white = (255, 255, 255)
    rows = []
    for y in range(height):
        row = []
        for i, p in enumerate(pictures):
            if i:
                row.extend([white] * gap)
            row.extend(p.rows[y] if y < p.height else [white] * p.width)
        rows.append(row)
    return Picture(len(rows[0]), height, rows)


def main(argv):
    args, options = [], {}
    it = iter(argv)
    for a in it:
        if a in ("--crop", "--zoom"):
            options[a] = next(it, None)
        else:
            args.append(a)
    if len(args) != 2 or None in options.values():
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        picture = read_png(args[0])
        if "--crop" in options:
            x, y, w, h = (int(v) for v in options["--crop"].split(","))
            picture = crop(picture, x, y, w, h)
        if "--zoom" in options:
            k = int(options["--zoom"])
            if not 1 <= k <= 8:
                raise ValueError("--zoom takes 1 to 8")
            picture = zoom(picture, k)
    except (OSError, ValueError) as e:
        print(f"colour_vision: {e}", file=sys.stderr)
        return 1
    panels = [picture] + [simulate(picture, MATRICES[name]) for name in
                          ("protanopia", "deuteranopia", "tritanopia")]
    write_png(args[1], side_by_side(panels))
    print(f"wrote {args[1]}: as seen, protanopia, deuteranopia, tritanopia")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
