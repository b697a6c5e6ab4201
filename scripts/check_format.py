#!/usr/bin/env python3
"""Fails on any source that differs from the project's .clang-format.

Every C and C++ file of the tree (the layers, tests, bench, fuzz, tools) is
checked with clang-format --dry-run. Formatting differs between clang-format
versions, so the check needs the version docs/testing.md names (Debian's
clang-format 14); with another version, or none, it is skipped (exit 77).
To format a file: clang-format -i FILE.

usage: check_format.py [SOURCE_ROOT] [--clang-format PROGRAM]
"""
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

EXTENSIONS = ('.h', '.hpp', '.c', '.cpp', '.inc', '.inl')
FOLDERS = ('sdk', 'core', 'engine', 'soundengine', 'adapters', 'gameplay', 'game', 'app',
           'tests', 'bench', 'fuzz', 'tools')
VERSION = 14
SKIP = 77


def sources(root):
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(d for d in dirnames if d != 'build')
            for name in sorted(filenames):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def differing(program, root, batch):
    """The files of the batch whose formatted text differs from their own."""
    result = subprocess.run([program, '--dry-run', '--Werror', '--ferror-limit=1'] + batch, cwd=root,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode == 0:
        return []
    found = set()
    for line in result.stderr.splitlines():
        m = re.match(r'^(.+?):\d+:\d+: error:', line)
        if m:
            found.add(os.path.relpath(os.path.join(root, m.group(1)), root))
    # A failure with no file named (a bad option, an unreadable file) names the whole batch.
    return sorted(found) if found else batch


def main():
    args = sys.argv[1:]
    program = 'clang-format'
    if '--clang-format' in args:
        at = args.index('--clang-format')
        program = args[at + 1]
        del args[at:at + 2]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..'))
    if shutil.which(program) is None:
        print(f'format check: {program} not found, skipped (install clang-format {VERSION})')
        return SKIP
    version = subprocess.run([program, '--version'], stdout=subprocess.PIPE, text=True).stdout
    m = re.search(r'version (\d+)\.', version)
    if not m or int(m.group(1)) != VERSION:
        print(f'format check: {version.strip()} is not clang-format {VERSION}, skipped')
        return SKIP
    files = list(sources(root))
    batches = [files[i:i + 64] for i in range(0, len(files), 64)]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        bad = sorted(f for found in pool.map(lambda b: differing(program, root, b), batches) for f in found)
    for f in bad:
        print(f'{f}: differs from .clang-format (clang-format -i {f})')
    print(f'format check: {len(files)} files, {len(bad)} differ from .clang-format')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
