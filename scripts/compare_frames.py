#!/usr/bin/env python3
"""Compares the frames two runs wrote (PNG files of the same names in two
folders): prints each frame that differs with its count of differing
pixels, and exits 1 when a frame is missing from one folder, the pictures'
sizes differ, or a frame differs in more than the allowed share of its
pixels (--max-share, a fraction; 0 asks for identical pictures).

With --region X,Y,W,H the two arguments are pictures: the region of the
first (a frame) is compared with the second (the expected region, a
picture of W by H), and --write-region writes the first's region to the
second instead (to make that expected picture)."""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos + 8 <= len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB and RGBA pictures are read")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = prev[x]
            c = prev[x - step] if x >= step else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, step, rows


def crop(picture, x0, y0, w, h):
    width, height, step, rows = picture
    if x0 < 0 or y0 < 0 or x0 + w > width or y0 + h > height:
        return None
    return w, h, step, [row[x0 * step:(x0 + w) * step] for row in rows[y0:y0 + h]]


def write_png(path, picture):
    width, height, step, rows = picture
    raw = b"".join(b"\x00" + b"".join(bytes(row[x * step:x * step + 3]) for x in range(width)) for row in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def compare_region(args):
    x0, y0, w, h = (int(v) for v in args.region.split(","))
    region = crop(read_png(args.first), x0, y0, w, h)
    if region is None:
        print(f"{args.first}: the region {args.region} is not inside the picture")
        return 1
    if args.write_region:
        write_png(args.second, region)
        return 0
    count = differing_pixels(region, read_png(args.second))
    if count is None:
        print(f"{args.second}: not a picture of {w} by {h}")
        return 1
    share = count / float(w * h)
    over = share > args.max_share
    print(f"region {args.region}: {count} pixel(s) differ ({share * 100:.3f} %){' - too many' if over else ''}")
    return 1 if over else 0


def differing_pixels(first, second):
    w1, h1, s1, r1 = first
    w2, h2, s2, r2 = second
    if (w1, h1) != (w2, h2):
        return None
    count = 0
    for a, b in zip(r1, r2):
        if a == b:
            continue
        for x in range(w1):
            if a[x * s1:x * s1 + 3] != b[x * s2:x * s2 + 3]:
                count += 1
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--max-share", type=float, default=0.0)
    parser.add_argument("--region")
    parser.add_argument("--write-region", action="store_true")
    args = parser.parse_args()
    if args.region:
        return compare_region(args)
    names = sorted(n for n in os.listdir(args.first) if n.endswith(".png"))
    others = sorted(n for n in os.listdir(args.second) if n.endswith(".png"))
    if names != others or not names:
        print(f"the folders hold other frames: {names} and {others}")
        return 1
    failed = False
    for name in names:
        a = os.path.join(args.first, name)
        b = os.path.join(args.second, name)
        if open(a, "rb").read() == open(b, "rb").read():
            continue
        first, second = read_png(a), read_png(b)
        count = differing_pixels(first, second)
        if count is None:
            print(f"{name}: the pictures' sizes differ")
            failed = True
            continue
        share = count / float(first[0] * first[1])
        over = share > args.max_share
        print(f"{name}: {count} pixel(s) differ ({share * 100:.3f} %){' - too many' if over else ''}")
        failed = failed or over
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
