#!/usr/bin/env python3
"""Draws the program's icons and cursors into res/icons/<id>.png (32 x 32, RGBA) and lists them in pembrosk.qrc.

Pictures are plain shapes drawn at four times their size and averaged down, so edges are smooth. Run it
again after changing a picture; the PNG files are kept in the repository.
"""
import math
import os
import struct
import zlib

S = 4  # supersampling factor


class Canvas:
    def __init__(self, size=32):
        self.n = size * S
        self.size = size
        self.px = [[(0, 0, 0, 0)] * self.n for _ in range(self.n)]

    def _put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0 * S), int(y1 * S)):
            for x in range(int(x0 * S), int(x1 * S)):
                self._put(x, y, c)

    def frame(self, x0, y0, x1, y1, c, w=1):
        self.rect(x0, y0, x1, y0 + w, c)
        self.rect(x0, y1 - w, x1, y1, c)
        self.rect(x0, y0, x0 + w, y1, c)
        self.rect(x1 - w, y0, x1, y1, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int((cy - ry) * S), int((cy + ry) * S) + 1):
            for x in range(int((cx - rx) * S), int((cx + rx) * S) + 1):
                dx = (x + 0.5) / S - cx
                dy = (y + 0.5) / S - cy
                if (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0:
                    self._put(x, y, c)

    def ring(self, cx, cy, r, w, c):
        for y in range(int((cy - r) * S), int((cy + r) * S) + 1):
            for x in range(int((cx - r) * S), int((cx + r) * S) + 1):
                d = math.hypot((x + 0.5) / S - cx, (y + 0.5) / S - cy)
                if r - w <= d <= r:
                    self._put(x, y, c)

    def line(self, x0, y0, x1, y1, c, w=1.5):
        minx, maxx = min(x0, x1) - w, max(x0, x1) + w
        miny, maxy = min(y0, y1) - w, max(y0, y1) + w
        vx, vy = x1 - x0, y1 - y0
        ll = vx * vx + vy * vy or 1
        for y in range(int(miny * S), int(maxy * S) + 1):
            for x in range(int(minx * S), int(maxx * S) + 1):
                px, py = (x + 0.5) / S, (y + 0.5) / S
                t = max(0.0, min(1.0, ((px - x0) * vx + (py - y0) * vy) / ll))
                if math.hypot(px - (x0 + t * vx), py - (y0 + t * vy)) <= w / 2:
                    self._put(x, y, c)

    def polygon(self, pts, c):
        for y in range(self.n):
            fy = (y + 0.5) / S
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= fy < by) or (by <= fy < ay):
                    xs.append(ax + (fy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(xs[i] * S), int(xs[i + 1] * S) + 1):
                    self._put(x, y, c)

    def png(self, path):
        rows = []
        for y in range(self.size):
            row = bytearray([0])
            for x in range(self.size):
                acc = [0, 0, 0, 0]
                for sy in range(S):
                    for sx in range(S):
                        r, g, b, a = self.px[y * S + sy][x * S + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                if acc[3]:
                    row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // (S * S)])
                else:
                    row += bytes(4)
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        ihdr = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


BLACK = (30, 30, 30, 255)
GREY = (150, 155, 160, 255)
DARK = (80, 85, 95, 255)
LIGHT = (215, 220, 225, 255)
WHITE = (255, 255, 255, 255)
GREEN = (40, 170, 60, 255)
RED = (215, 40, 40, 255)
YELLOW = (245, 200, 40, 255)
ORANGE = (240, 130, 30, 255)
BLUE = (40, 100, 210, 255)
SKY = (120, 180, 235, 255)
FOLDER = (235, 190, 80, 255)
FOLDER_DARK = (190, 140, 40, 255)


def ups(c, led=GREEN, x=7, y=4, w=18, h=25):
    """A UPS cabinet: grey body, dark front panel, a status light and vent lines."""
    c.rect(x, y, x + w, y + h, DARK)
    c.rect(x + 1, y + 1, x + w - 1, y + h - 1, GREY)
    c.rect(x + 3, y + 3, x + w - 3, y + 9, LIGHT)
    c.ellipse(x + w / 2, y + 13, 2.2, 2.2, led)
    for i in range(3):
        c.rect(x + 4, y + 17 + 2.5 * i, x + w - 4, y + 18 + 2.5 * i, DARK)


def folder(c, body=FOLDER, edge=FOLDER_DARK, open_=False):
    c.polygon([(2, 8), (12, 8), (14, 11), (30, 11), (30, 28), (2, 28)], edge)
    c.rect(3, 12, 29, 27, body)
    if open_:
        c.polygon([(6, 15), (31, 15), (27, 27), (2, 27)], (250, 220, 130, 255))


def bolt(c, x, y, s=1.0, col=YELLOW):
    c.polygon([(x + 6 * s, y), (x, y + 10 * s), (x + 5 * s, y + 10 * s), (x + 3 * s, y + 18 * s),
               (x + 10 * s, y + 7 * s), (x + 5 * s, y + 7 * s), (x + 8 * s, y)], col)


def plus(c, x, y, col=GREEN):
    c.rect(x - 1.8, y - 6, x + 1.8, y + 6, col)
    c.rect(x - 6, y - 1.8, x + 6, y + 1.8, col)


def cross(c, x, y, r, col=RED, w=3.5):
    c.line(x - r, y - r, x + r, y + r, col, w)
    c.line(x - r, y + r, x + r, y - r, col, w)


def gear(c, cx, cy, r, col=DARK):
    for i in range(8):
        a = i * math.pi / 4
        c.line(cx, cy, cx + math.cos(a) * (r + 2.5), cy + math.sin(a) * (r + 2.5), col, 3.5)
    c.ellipse(cx, cy, r, r, col)
    c.ellipse(cx, cy, r / 2.5, r / 2.5, LIGHT)


def globe(c, cx, cy, r):
    c.ellipse(cx, cy, r, r, BLUE)
    c.ellipse(cx, cy, r - 1.2, r - 1.2, SKY)
    c.line(cx - r, cy, cx + r, cy, BLUE, 1.2)
    c.ellipse(cx, cy, r / 2.4, r - 0.6, BLUE)
    c.ellipse(cx, cy, r / 2.4 - 1.2, r - 1.8, SKY)
    c.line(cx, cy - r, cx, cy + r, BLUE, 1.2)


def monitor(c):
    c.rect(3, 4, 29, 22, DARK)
    c.rect(5, 6, 27, 20, SKY)
    c.rect(13, 22, 19, 26, DARK)
    c.rect(8, 26, 24, 28, DARK)


PICTURES = {}


def picture(num):
    def reg(fn):
        PICTURES[num] = fn
        return fn
    return reg


@picture(128)
def frame_icon(c):
    ups(c, GREEN, 4, 4, 16, 25)
    globe(c, 22, 20, 8)
    bolt(c, 8, 8, 0.9)


@picture(137)
def cursor_resize(c):
    # horizontal resize: two arrow heads joined by a bar, outlined for any background
    for col, g in ((WHITE, 1.6), (BLACK, 0)):
        c.polygon([(2 - g, 16), (10, 9 - g * 1.5), (10, 23 + g * 1.5)], col)
        c.polygon([(30 + g, 16), (22, 9 - g * 1.5), (22, 23 + g * 1.5)], col)
        c.rect(9, 14 - g, 23, 18 + g, col)
    c.rect(15, 6, 17, 26, BLACK)


@picture(138)
def enumerate_icon(c):
    ups(c, GREEN, 3, 3, 14, 20)
    c.ring(20, 18, 7, 2.5, DARK)
    c.ellipse(20, 18, 4.6, 4.6, (200, 230, 250, 200))
    c.line(25, 23, 30, 29, DARK, 3.5)


@picture(139)
def device_icon(c):
    ups(c, GREEN)


@picture(164)
def add_device_icon(c):
    ups(c, GREEN, 3, 3, 16, 24)
    plus(c, 24, 23)


@picture(142)
def group_add_icon(c):
    folder(c)
    plus(c, 23, 21)


@picture(141)
def setting_icon(c):
    ups(c, GREEN, 2, 3, 15, 24)
    gear(c, 22, 21, 5)


@picture(165)
def browse_icon(c):
    globe(c, 16, 16, 13)


@picture(143)
def system_icon(c):
    monitor(c)
    gear(c, 16, 13, 3.5)


@picture(151)
def delete_icon(c):
    cross(c, 16, 16, 10, RED, 5)


@picture(163)
def group_button_icon(c):
    c.rect(4, 4, 12, 10, FOLDER_DARK)
    c.rect(7, 10, 8.5, 26, DARK)
    for y in (14, 22):
        c.rect(8, y, 14, y + 1.5, DARK)
        c.rect(14, y - 3, 24, y + 4, FOLDER)
    c.rect(4, 4, 12, 10, FOLDER)


@picture(179)
def view_icon(c):
    for i in range(2):
        for j in range(2):
            x, y = 4 + 13 * i, 4 + 13 * j
            c.rect(x, y, x + 11, y + 11, DARK)
            c.rect(x + 1.5, y + 1.5, x + 9.5, y + 9.5, SKY if (i + j) % 2 == 0 else LIGHT)


@picture(149)
def close_icon(c):
    cross(c, 16, 16, 8, BLACK, 4)


@picture(153)
def tree_group(c):
    folder(c)


@picture(155)
def tree_root(c):
    globe(c, 16, 16, 13)
    c.ellipse(16, 16, 4, 4, GREEN)


@picture(157)
def tree_current(c):
    folder(c, open_=True)


@picture(160)
def cursor_hand(c):
    # pointing hand over a node's icon
    for col, g in ((BLACK, 1.2), (WHITE, 0)):
        c.rect(10 - g, 2 - g, 14 + g, 18, col)
        c.rect(6 - g, 14 - g, 24 + g, 28 + g, col)
        c.rect(14 - g, 10 - g, 24 + g, 16, col)
    c.line(14, 12, 14, 17, BLACK, 1)
    c.line(19, 12, 19, 17, BLACK, 1)


@picture(166)
def list_ok(c):
    ups(c, GREEN)


@picture(167)
def list_warn(c):
    ups(c, YELLOW)


@picture(168)
def list_group(c):
    folder(c)
    for i, x in enumerate((8, 17)):
        c.rect(x, 15, x + 7, 25, DARK)
        c.rect(x + 1, 16, x + 6, 24, GREY)
        c.ellipse(x + 3.5, 19, 1.3, 1.3, GREEN)


@picture(169)
def list_battery(c):
    ups(c, GREEN)
    c.rect(18, 20, 30, 29, BLACK)
    c.rect(19, 21, 29, 28, ORANGE)
    c.rect(30, 22.5, 31.5, 26.5, BLACK)


@picture(170)
def list_bypass(c):
    ups(c, BLUE)


@picture(171)
def list_output(c):
    ups(c, YELLOW)
    bolt(c, 19, 13, 0.9, ORANGE)


@picture(172)
def list_test(c):
    ups(c, SKY)


@picture(173)
def list_off(c):
    ups(c, DARK)


@picture(174)
def list_lost(c):
    ups(c, RED)
    cross(c, 23, 23, 5, RED, 3)


@picture(176)
def list_sleep(c):
    ups(c, LIGHT)


@picture(246)
def map_lost(c):
    ups(c, RED, 6, 2, 20, 28)


@picture(247)
def map_ok(c):
    ups(c, GREEN, 6, 2, 20, 28)


@picture(252)
def map_group(c):
    folder(c)


@picture(253)
def map_group_alarm(c):
    folder(c, (240, 110, 100, 255), RED)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for num, fn in sorted(PICTURES.items()):
        c = Canvas()
        fn(c)
        c.png(os.path.join(out, "%d.png" % num))
    with open(os.path.join(os.path.dirname(out), "pembrosk.qrc"), "w") as f:
        f.write("<RCC>\n  <qresource prefix=\"/res\">\n")
        for num in sorted(PICTURES):
            f.write("    <file>icons/%d.png</file>\n" % num)
        # The About box's animation, drawn by make_gif.py.
        f.write("    <file>gif/147.gif</file>\n")
        f.write("  </qresource>\n</RCC>\n")
