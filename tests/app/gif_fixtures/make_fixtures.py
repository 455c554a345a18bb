#!/usr/bin/python3
"""Writes the GIF (and one PNG) fixtures of the picture control's tests with Pillow's encoder.

Run with Debian's python3-pil: /usr/bin/python3 tests/app/gif_fixtures/make_fixtures.py. The files are kept
in the repository; what each holds is listed in FIXTURES below and checked by picture_ex_test.cpp.
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))

# Solid colours without black, so that Pillow writes every frame at full size (it crops a frame to the
# part that differs from the previous one, or from black under disposal 2).
COLOURS = [(200, 40, 40), (40, 160, 60), (50, 70, 210), (230, 200, 30), (160, 60, 190), (30, 190, 200)]


def solid_frames(count, size, marks=True):
    frames = []
    for i in range(count):
        im = Image.new("RGB", size, COLOURS[i % len(COLOURS)])
        if marks:
            d = ImageDraw.Draw(im)
            d.rectangle([2 + i, 2, 6 + i, size[1] - 3], fill=(250, 250, 250))
        frames.append(im)
    return frames


def save(name, frames, **kw):
    path = os.path.join(HERE, name)
    frames[0].save(path, save_all=len(frames) > 1, append_images=frames[1:], **kw)
    return path


def blocks(data):
    """(offset, length, kind) of the blocks after the global colour table, until the trailer."""
    def chain(p):
        while data[p]:
            p += data[p] + 1
        return p + 1

    packed = data[10]
    p = 13 + (3 * 2 ** ((packed & 7) + 1) if packed & 0x80 else 0)
    out = []
    while data[p] != 0x3B:
        if data[p] == 0x21:
            label = data[p + 1]
            end = p + 8 if label == 0xF9 else chain(p + 2)
            out.append((p, end - p, {0xF9: "control", 0xFF: "application", 0xFE: "comment"}.get(label, "other")))
        else:
            q = p + 10 + (3 * 2 ** ((data[p + 9] & 7) + 1) if data[p + 9] & 0x80 else 0)
            end = chain(q + 1)
            out.append((p, end - p, "image"))
        p = end
    return out


def comment(text):
    b = text.encode()
    return b"\x21\xFE" + bytes([len(b)]) + b + b"\x00"


def insert_comments(path):
    """A comment between the second frame's control extension and its image, and one between the third
    frame's image and the fourth frame's control extension."""
    data = bytearray(open(path, "rb").read())
    bl = blocks(data)
    controls = [b for b in bl if b[2] == "control"]
    images = [b for b in bl if b[2] == "image"]
    second_image = images[1][0]
    after_third = images[2][0] + images[2][1]
    assert controls[1][0] + 8 == second_image
    for at, text in sorted([(second_image, "inside frame two"), (after_third, "between frames")], reverse=True):
        data[at:at] = comment(text)
    open(path, "wb").write(bytes(data))


def main():
    # Four frames with disposal 0, 1, 2 and 3 and delays of 10, 20, 30 and 2 hundredths; a looping
    # application extension before the first frame; comments placed by insert_comments.
    path = save("disposals.gif", solid_frames(4, (48, 24)), duration=[100, 200, 300, 20], disposal=[0, 1, 2, 3],
                loop=0)
    insert_comments(path)

    # Two frames, the second only the 20 x 12 rectangle at (10, 6) that changed.
    base = Image.new("RGB", (40, 30), COLOURS[0])
    changed = base.copy()
    ImageDraw.Draw(changed).rectangle([10, 6, 29, 17], fill=COLOURS[2])
    save("offset.gif", [base, changed], duration=100, disposal=1)

    # Three frames: the whole screen, a 8 x 8 rectangle at (4, 4), a 8 x 8 rectangle at (20, 4). The
    # second frame's disposal method is 1, 2 or 3 by file.
    base = Image.new("RGB", (32, 16), COLOURS[0])
    second = base.copy()
    ImageDraw.Draw(second).rectangle([4, 4, 11, 11], fill=COLOURS[2])
    third = second.copy()
    ImageDraw.Draw(third).rectangle([20, 4, 27, 11], fill=COLOURS[1])
    path = save("regions_1.gif", [base, second, third], duration=100, disposal=1)
    data = open(path, "rb").read()
    control = [b for b in blocks(data) if b[2] == "control"][1][0]
    for method in (2, 3):
        patched = bytearray(data)
        patched[control + 3] = (patched[control + 3] & ~0x1C) | (method << 2)
        open(os.path.join(HERE, "regions_%d.gif" % method), "wb").write(bytes(patched))

    # One frame.
    Image.new("RGB", (20, 10), COLOURS[1]).save(os.path.join(HERE, "single.gif"))

    # Three frames without any graphic control extension (no delay, no disposal given).
    save("no_control.gif", solid_frames(3, (16, 8)))

    # Five frames with delays 0 to 4 hundredths.
    save("short_delays.gif", solid_frames(5, (16, 8)), duration=[0, 10, 20, 30, 40], disposal=1)

    # Two frames of 5 seconds each.
    save("long_delay.gif", solid_frames(2, (16, 8)), duration=5000, disposal=1)

    # A picture that is not a GIF.
    im = Image.new("RGB", (17, 9), COLOURS[3])
    ImageDraw.Draw(im).line([0, 0, 16, 8], fill=(0, 0, 0))
    im.save(os.path.join(HERE, "still.png"))


if __name__ == "__main__":
    main()
