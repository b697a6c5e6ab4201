#!/usr/bin/env python3
"""Copies four frames of `make run`'s road into docs/images/ for the README:
the main menu's title screen, the first level with the hero, the world map
and the second level. `make readme-images` runs the road and then this.

    readme_images.py RUN_LOG FRAMES_DIR OUT_DIR

RUN_LOG is the program's stdout. Each picture is the frame of one frame line
of the stretch that shows its screen: the title screen, the world map and
the second level at the middle of theirs, the first level where the hero has
walked past x 0.8 (between the lit lamps and the heart). The line's `gx frame
G` names the picture frame_G.png (with --frame-every, the last frame written
at or before G). Each is written at half the frame's size (each pixel the
mean of a 2 x 2 block, RGB), to keep the README's pictures small.
"""
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_frames import read_png  # noqa: E402

HERO = re.compile(r"\bhero State\w* (-?[0-9.]+) (-?[0-9.]+)")


def hero_past(x):
    def test(line):
        hero = HERO.search(line)
        return hero is not None and float(hero.group(1)) >= x

    return test


def middle(stretch):
    return stretch[len(stretch) // 2]


def first_of(test):
    return lambda stretch: next((line for line in stretch if test(line)), None)


# name, what the README calls it, the test each frame line of its stretch
# passes, the line of the stretch it shows.
PICTURES = [
    # (The press-start page once the logos and the intro movie, drawn over
    # it, have gone.)
    ("title.png", "the title screen",
     lambda line: "screen MainMenu ShowingPressStart" in line and "| logos:" not in line and "  movie " not in line,
     middle),
    ("level.png", "the level with the hero",
     lambda line: "screen Gameplay ready" in line and "level demo_level state" in line, first_of(hero_past(0.8))),
    ("world-map.png", "the world map", lambda line: "screen WorldMap idle" in line and "wm map" in line, middle),
    ("level-2.png", "the second level",
     lambda line: "screen Gameplay ready" in line and "level demo_level_2 state" in line and "hero State" in line,
     middle),
]

GX_FRAME = re.compile(r"\bgx frame (\d+) hash ")


def picture_frame(frames_dir, number):
    """The written frame at or before the display copy `number`."""
    written = sorted(int(n[6:12]) for n in os.listdir(frames_dir) if re.fullmatch(r"frame_\d{6}\.png", n))
    earlier = [n for n in written if n <= number]
    return os.path.join(frames_dir, f"frame_{earlier[-1]:06d}.png") if earlier else None


def halved(width, height, step, rows):
    """The picture at half size, RGB: each pixel the mean of a 2 x 2 block."""
    out = []
    for y in range(0, height - 1, 2):
        top, bottom = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            a, b = x * step, (x + 1) * step
            for c in range(3):
                line.append((top[a + c] + top[b + c] + bottom[a + c] + bottom[b + c] + 2) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    """An 8-bit RGB PNG, each row with the filter that leaves the smallest sum."""
    raw, prev = bytearray(), bytes(width * 3)
    for row in rows:
        best = None
        for kind in (0, 1, 2, 4):
            line = bytearray(len(row))
            for x in range(len(row)):
                a = row[x - 3] if x >= 3 else 0
                b = prev[x]
                c = prev[x - 3] if x >= 3 else 0
                if kind == 0:
                    p = 0
                elif kind == 1:
                    p = a
                elif kind == 2:
                    p = b
                else:
                    q = a + b - c
                    pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
                    p = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[x] = (row[x] - p) & 255
            score = sum(v if v < 128 else 256 - v for v in line)
            if best is None or score < best[0]:
                best = (score, kind, line)
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def frame_records(log):
    """The frame lines of the run, each whole: by default the program groups
    a frame's fields on several lines, the first starting "frame ", the
    others indented (--frame-line every prints each on one line)."""
    records = []
    in_record = False
    for line in open(log, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("frame "):
            records.append(line)
            in_record = True
        elif in_record and line.startswith("  "):
            records[-1] += line
        else:
            in_record = False
    return records


def main():
    if len(sys.argv) != 4:
        print("usage: readme_images.py RUN_LOG FRAMES_DIR OUT_DIR", file=sys.stderr)
        return 2
    log, frames_dir, out_dir = sys.argv[1:]
    lines = frame_records(log)
    os.makedirs(out_dir, exist_ok=True)
    failed = False
    for name, what, shows, pick in PICTURES:
        stretch = [line for line in lines if shows(line) and GX_FRAME.search(line)]
        chosen = pick(stretch) if stretch else None
        if not chosen:
            print(f"readme_images: no frame line of the run shows {what}", file=sys.stderr)
            failed = True
            continue
        number = int(GX_FRAME.search(chosen).group(1))
        source = picture_frame(frames_dir, number)
        if not source:
            print(f"readme_images: {frames_dir} holds no frame at or before {number} ({what})", file=sys.stderr)
            failed = True
            continue
        write_png(os.path.join(out_dir, name), *halved(*read_png(source)))
        print(f"{os.path.join(out_dir, name)}: {what}, {os.path.basename(source)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
