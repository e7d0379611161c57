#!/usr/bin/env python3
"""Writes src/ui/win32/resources/Kavel.ico: a blue rounded square with a white K and a yellow spark,
at 16, 32 and 48 pixels, 32-bit with alpha. Drawn by supersampling plain shapes; no library needed.

    tools/make-icon.py [output.ico]
"""
import os
import struct
import sys

SAMPLES = 4  # per axis and pixel


def inside_rounded_square(x, y, radius):
    """(x, y) in 0..1; the square spans 0.04..0.96 with rounded corners."""
    lo, hi = 0.04, 0.96
    if x < lo or x > hi or y < lo or y > hi:
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# The letter K: a stem and two arms, in the unit square.
STEM = [(0.26, 0.20), (0.40, 0.20), (0.40, 0.80), (0.26, 0.80)]
UPPER_ARM = [(0.38, 0.50), (0.62, 0.20), (0.79, 0.20), (0.50, 0.56)]
LOWER_ARM = [(0.46, 0.48), (0.79, 0.80), (0.62, 0.80), (0.38, 0.58)]
SPARK = [(0.80, 0.56), (0.86, 0.70), (0.90, 0.56), (0.86, 0.42)]


def colour_at(x, y):
    if not inside_rounded_square(x, y, 0.18):
        return None
    for shape in (STEM, UPPER_ARM, LOWER_ARM):
        if inside_polygon(x, y, shape):
            return (255, 255, 255)
    if inside_polygon(x, y, SPARK):
        return (255, 210, 40)
    # Top to bottom: a lighter to a deeper blue.
    t = y
    return (int(60 - 30 * t), int(130 - 60 * t), int(230 - 50 * t))


def render(size):
    """Rows bottom-up, BGRA, as an icon's bitmap wants them."""
    rows = []
    for py in range(size - 1, -1, -1):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row += bytes((b // a, g // a, r // a, a * 255 // (SAMPLES * SAMPLES)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def icon_image(size):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(render(size))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # the alpha channel decides; the AND mask lets everything through
    return header + pixels + mask


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'src', 'ui', 'win32', 'resources', 'Kavel.ico')
    sizes = (16, 32, 48)
    images = [icon_image(s) for s in sizes]
    data = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, image in zip(sizes, images):
        data += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b''.join(images)
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
