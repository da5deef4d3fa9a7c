#!/usr/bin/env python3
"""Rewrites RGBA PNG icons as palette PNGs of at most 256 colours, in place.

    scripts/png-palette.py FILE.png...

The game's icons are flat art with soft gradients and smoothed edges: some two thousand
colours, nearly all of them one step from a neighbour. A palette of 256 (picked by median cut
over the colours, each weighed by how many pixels it covers; alpha counts as a colour
channel) shows no difference at icon sizes and takes a third to a half of the bytes, which
a phone's first download of the web page feels. Only Python's standard library is used.
"""
import os
import struct
import sys
import zlib

MAX_COLOURS = 256
CLEAR = b'\0\0\0\0'  # every fully transparent pixel is one colour


def chunks(data):
    at = 8
    while at < len(data):
        length = struct.unpack('>I', data[at:at + 4])[0]
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def read_rgba(path):
    """Width, height and the rows (RGBA) of an 8-bit RGB or RGBA PNG, unfiltered."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'png-palette: {path} is not a PNG')
    header, idat = None, b''
    for kind, body in chunks(data):
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            idat += body
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', header)
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f'png-palette: {path} is not 8-bit RGB or RGBA (depth {depth}, colour type {colour})')
    raw = zlib.decompress(idat)
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + previous[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if bpp == 3:
            line = b''.join(bytes(line[x:x + 3]) + b'\xff' for x in range(0, stride, 3))
        rows.append(bytes(line))
    return width, height, rows


def median_cut(counts):
    """Up to MAX_COLOURS boxes of colours; each box a list of (colour, count)."""
    boxes = [list(counts.items())]
    while len(boxes) < MAX_COLOURS:
        # Split the box whose widest channel spans most (weighed by its pixels).
        best, best_score, best_channel = None, 0, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            weight = sum(n for _, n in box)
            for channel in range(4):
                values = [c[channel] for c, _ in box]
                score = (max(values) - min(values)) * weight
                if score > best_score:
                    best, best_score, best_channel = i, score, channel
        if best is None:
            break
        box = sorted(boxes[best], key=lambda item: item[0][best_channel])
        half, seen, cut = sum(n for _, n in box) / 2, 0, 1
        for k, (_, n) in enumerate(box):
            seen += n
            if seen >= half:
                cut = min(max(k + 1, 1), len(box) - 1)
                break
        boxes[best:best + 1] = [box[:cut], box[cut:]]
    return boxes


def write_palette_png(path, width, height, rows, boxes):
    palette, index = [], {}
    for i, box in enumerate(boxes):
        weight = sum(n for _, n in box)
        mean = tuple(round(sum(c[k] * n for c, n in box) / weight) for k in range(4))
        palette.append(mean)
        for colour, _ in box:
            index[colour] = i
    raw = bytearray()
    for line in rows:
        raw.append(0)
        raw.extend(index[line[x:x + 4] if line[x + 3] else CLEAR] for x in range(0, len(line), 4))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    alphas = bytes(c[3] for c in palette)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0))
    png += chunk(b'PLTE', b''.join(bytes(c[:3]) for c in palette))
    if alphas.rstrip(b'\xff'):
        png += chunk(b'tRNS', alphas.rstrip(b'\xff'))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path + '.tmp', 'wb') as f:
        f.write(png)
    return len(png)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for path in sys.argv[1:]:
        width, height, rows = read_rgba(path)
        counts = {}
        for line in rows:
            for x in range(0, len(line), 4):
                colour = line[x:x + 4] if line[x + 3] else CLEAR
                counts[colour] = counts.get(colour, 0) + 1
        boxes = median_cut(counts)
        before = os.path.getsize(path)
        after = write_palette_png(path, width, height, rows, boxes)
        if after < before:
            os.replace(path + '.tmp', path)
        else:
            os.remove(path + '.tmp')


if __name__ == '__main__':
    main()
