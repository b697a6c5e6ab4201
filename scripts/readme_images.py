#!/usr/bin/env python3
"""Copies four frames of `make run`'s road into docs/images/ for the README:
the main menu's title screen, the first level with the hero, the world map
and the second level. `make readme-images` runs the road and then this.

    readme_images.py RUN_LOG FRAMES_DIR OUT_DIR

RUN_LOG is the program's stdout. Each picture is the frame of a frame line
in the middle of the stretch of lines that show its screen (the line's
`gx frame G` names the picture frame_G.png; with --frame-every the last
frame written at or before G); the PNGs are the program's own, copied.
"""
import os
import re
import shutil
import sys

# name, what the README calls it, the test a frame line passes in it.
PICTURES = [
    ("title.png", "the title screen", lambda line: "screen MainMenu ShowingPressStart" in line),
    ("level.png", "the level with the hero",
     lambda line: "screen Gameplay ready" in line and "level demo_level state" in line and " in view" in line
     and "hero State" in line),
    ("world-map.png", "the world map", lambda line: "screen WorldMap idle" in line and "wm map" in line),
    ("level-2.png", "the second level",
     lambda line: "screen Gameplay ready" in line and "level demo_level_2 state" in line and "hero State" in line),
]

GX_FRAME = re.compile(r"\bgx frame (\d+) hash ")


def picture_frame(frames_dir, number):
    """The written frame at or before the display copy `number`."""
    written = sorted(int(n[6:12]) for n in os.listdir(frames_dir) if re.fullmatch(r"frame_\d{6}\.png", n))
    earlier = [n for n in written if n <= number]
    return os.path.join(frames_dir, f"frame_{earlier[-1]:06d}.png") if earlier else None


def main():
    if len(sys.argv) != 4:
        print("usage: readme_images.py RUN_LOG FRAMES_DIR OUT_DIR", file=sys.stderr)
        return 2
    log, frames_dir, out_dir = sys.argv[1:]
    lines = [line for line in open(log, encoding="utf-8", errors="replace") if line.startswith("frame ")]
    os.makedirs(out_dir, exist_ok=True)
    failed = False
    for name, what, shows in PICTURES:
        stretch = [line for line in lines if shows(line) and GX_FRAME.search(line)]
        if not stretch:
            print(f"readme_images: no frame line of the run shows {what}", file=sys.stderr)
            failed = True
            continue
        number = int(GX_FRAME.search(stretch[len(stretch) // 2]).group(1))
        source = picture_frame(frames_dir, number)
        if not source:
            print(f"readme_images: {frames_dir} holds no frame at or before {number} ({what})", file=sys.stderr)
            failed = True
            continue
        shutil.copyfile(source, os.path.join(out_dir, name))
        print(f"{os.path.join(out_dir, name)}: {what}, {os.path.basename(source)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
