#!/usr/bin/env python3
"""Draws the About box's animation into res/gif/147.gif: 96 x 30 pixels, ten frames of 40 hundredths each
(disposal 0), with a looping application extension before the first frame.

A UPS cabinet on the left sends a packet along the line to an agent card on the right; its status light
blinks and its charge bar fills as the packets go. The GIF is written here byte by byte (LZW included), as
the icons are by make_icons.py; run it again after changing the picture and keep the file in the repository.
"""
import os
import struct

W, H = 96, 30
FRAMES = 10
DELAY = 40  # hundredths of a second

# The global colour table (16 entries, so 4-bit codes).
PALETTE = [
    (240, 240, 240),  # 0 background
    (80, 85, 95),  # 1 dark edge
    (150, 155, 160),  # 2 cabinet
    (215, 220, 225),  # 3 panel
    (40, 170, 60),  # 4 green light
    (20, 90, 30),  # 5 dim light
    (40, 100, 210),  # 6 packet
    (120, 180, 235),  # 7 line
    (245, 200, 40),  # 8 charge
    (30, 30, 30),  # 9 black
    (0, 120, 110),  # 10 card
    (200, 170, 60),  # 11 card contacts
    (255, 255, 255),  # 12 white
    (215, 40, 40),  # 13 red
    (160, 160, 160),  # 14 grey
    (100, 100, 100),  # 15 shadow
]


class Frame:
    def __init__(self):
        self.px = [[0] * W for _ in range(H)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                self.px[y][x] = c


def draw(n):
    f = Frame()
    # The UPS cabinet, its panel, light, charge bar and vents.
    f.rect(4, 2, 24, 28, 1)
    f.rect(5, 3, 23, 27, 2)
    f.rect(7, 5, 21, 10, 3)
    f.rect(8, 6, 8 + (n + 1) * 12 // FRAMES, 9, 8)
    f.rect(12, 12, 16, 16, 4 if n % 2 == 0 else 5)
    for i in range(3):
        f.rect(8, 18 + 3 * i, 20, 19 + 3 * i, 1)
    # The agent card: a board with its chip and contacts.
    f.rect(72, 6, 93, 24, 10)
    f.rect(76, 9, 84, 17, 9)
    for i in range(5):
        f.rect(74 + 4 * i, 21, 76 + 4 * i, 24, 11)
    f.rect(88, 9, 91, 12, 4 if n % 2 == 1 else 5)
    # The line between them and the packet on its way.
    f.rect(24, 14, 72, 16, 7)
    x = 26 + n * (72 - 26 - 6) // (FRAMES - 1)
    f.rect(x, 12, x + 6, 18, 6)
    f.rect(x + 1, 13, x + 5, 14, 12)
    return f


def lzw(indices, min_size):
    """GIF's variable-width LZW, codes packed from the low bit up."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    acc = nbits = 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = reset()
    emit(clear, size)
    w = b""
    for k in indices:
        wk = w + bytes([k])
        if wk in table:
            w = wk
            continue
        emit(table[w], size)
        if next_code < 4096:
            table[wk] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, next_code, size = reset()
        w = bytes([k])
    emit(table[w], size)
    emit(end, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        part = data[i : i + 255]
        out += bytes([len(part)]) + part
    return bytes(out + b"\x00")


def gif():
    out = bytearray(b"GIF89a")
    # Logical screen: global table of 16 colours (size field 3), colour resolution 8 bits.
    out += struct.pack("<HHBBB", W, H, 0x80 | 0x70 | 3, 0, 0)
    for rgb in PALETTE:
        out += bytes(rgb)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for n in range(FRAMES):
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0, DELAY, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        out += b"\x04" + sub_blocks(lzw([c for row in draw(n).px for c in row], 4))
    out += b"\x3B"
    return bytes(out)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gif")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "147.gif"), "wb") as f:
        f.write(gif())
