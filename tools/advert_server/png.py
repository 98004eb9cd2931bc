"""Small PNG pictures without third-party libraries (the QA server and the tests use it)."""
import struct
import zlib


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width: int, height: int, pixel) -> bytes:
    """An RGBA picture; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def whale_icon(size: int, body, background) -> bytes:
    """A round app icon: a whale's body (a disc with a tail notch) on a rounded square."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        corner = max(abs(u - 0.5) - 0.32, 0) ** 2 + max(abs(v - 0.5) - 0.32, 0) ** 2
        if corner > 0.18 ** 2:
            return (0, 0, 0, 0)
        if (u - 0.45) ** 2 + (v - 0.58) ** 2 < 0.27 ** 2 or (0.68 < u < 0.86 and
                                                             abs(v - 0.42) < (u - 0.6) * 0.9):
            if (u - 0.33) ** 2 + (v - 0.52) ** 2 < 0.035 ** 2:
                return (40, 40, 60, 255)  # the eye
            return (*body, 255)
        return (*background, 255)
    return png(size, size, pixel)
