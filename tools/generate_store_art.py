#!/usr/bin/env python3
"""Writes assets/ui/store/black_trans.png: the translucent black layer the immediate-mode store
lays over itself behind its not-enough-coins prompt (the atlas holds only opaque frames and
white icons). Standard library only.

    python3 tools/generate_store_art.py
"""
import os
import struct
import zlib

SIZE = 8
SHADE = (0, 0, 0, 170)  # RGBA: the store shows faintly through


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "assets", "ui", "store", "black_trans.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, SHADE))
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
