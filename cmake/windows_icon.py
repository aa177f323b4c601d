#!/usr/bin/env python3
"""windows_icon.py OUT.ico PNG...: one Windows icon holding the given PNG
pictures as they are (Windows reads PNG entries in icons since Vista), each
entry sized from its PNG header."""
import struct
import sys


def main(out, pngs):
    pictures = [open(path, "rb").read() for path in pngs]
    head = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    entries, body = b"", b""
    for data in pictures:
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit("windows_icon.py: not a PNG picture")
        width, height = struct.unpack(">II", data[16:24])
        # A side of 256 is written 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        body += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(head + entries + body)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
