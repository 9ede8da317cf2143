#!/usr/bin/env python3
"""Writes resources/GB.txt: the 6763 hanzi of GB 2312, in code order.

GB 2312 places its hanzi in rows 0xB0-0xF7 (level 1: 0xB0-0xD7, level 2: 0xD8-0xF7), columns
0xA1-0xFE; row 0xD7 has five unassigned cells (0xD7FA-0xD7FE). The file is UTF-8 with a
byte-order mark, one line, ended by CR LF. Run once; the output is committed as data.
"""
import os
import sys

chars = []
for row in range(0xB0, 0xF8):
    for col in range(0xA1, 0xFF):
        if row == 0xD7 and col >= 0xFA:
            continue
        chars.append(bytes([row, col]).decode("gb2312"))

if len(chars) != 6763 or len(set(chars)) != 6763:
    sys.exit("expected 6763 distinct characters, got %d" % len(set(chars)))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "GB.txt")
with open(out, "wb") as f:
    f.write(b"\xef\xbb\xbf" + "".join(chars).encode("utf-8") + b"\r\n")
print("wrote %s: %d characters" % (out, len(chars)))
