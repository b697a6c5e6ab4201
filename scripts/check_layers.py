#!/usr/bin/env python3
"""Fails on any #include that goes against the layers of cmake/layers.txt.

A file in a layer's folder may include its own layer and the layers it
uses (directly or through the layers below). A test in tests/<folder> may
include what <folder> may, the extra layers its line in layers.txt names,
tests/support ("support/..."), the test headers of those layers and the
writers in tools/. Layer code never includes tests/, tools/, bench/ or
fuzz/. bench/, fuzz/ and tools/ sit above every layer and are not checked.

usage: check_layers.py [SOURCE_ROOT]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
EXTENSIONS = ('.h', '.hpp', '.c', '.cpp', '.inl')


def read_layers(root):
    layers, uses, test_uses = [], {}, {}
    with open(os.path.join(root, 'cmake', 'layers.txt')) as f:
        for line in f:
            fields = line.split('#', 1)[0].split()
            if not fields:
                continue
            if fields[0] == 'tests':
                test_uses[fields[1]] = fields[2:]
            else:
                layers.append((fields[0], fields[1]))
                uses[fields[0]] = fields[2:]
    return layers, uses, test_uses


def reachable(layer, uses):
    seen, todo = {layer}, [layer]
    while todo:
        for below in uses.get(todo.pop(), []):
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def layer_of(path, layers):
    """The layer whose folder holds this root-relative path, or None."""
    best = None
    for name, folder in layers:
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(best[1]):
                best = (name, folder)
    return best[0] if best else None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    layers, uses, test_uses = read_layers(root)
    outside = ('tests/', 'tools/', 'bench/', 'fuzz/', 'support/')
    errors = []
    checked = 0

    def check_file(rel, allowed, may_use_tests):
        nonlocal checked
        checked += 1
        with open(os.path.join(root, rel), errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(2)
                if may_use_tests:
                    if target.startswith(('support/', 'tools/')):
                        continue
                    if target.startswith('tests/'):
                        owner = layer_of(target[len('tests/'):], layers)
                        if owner in allowed:
                            continue
                        errors.append(f'{rel}:{number}: includes {target}, test headers of '
                                      f'{owner or "no layer"}')
                        continue
                if target.startswith(outside):
                    errors.append(f'{rel}:{number}: includes {target} from outside the layers')
                    continue
                owner = layer_of(target, layers)
                if owner is None:
                    # A system or library header, or a file next to this one.
                    if m.group(1) == '"' and '/' in target and os.path.exists(os.path.join(root, target)):
                        errors.append(f'{rel}:{number}: includes {target}, which is in no layer')
                    continue
                if owner not in allowed:
                    errors.append(f'{rel}:{number}: includes {target} ({owner}), '
                                  f'allowed: {", ".join(sorted(allowed))}')

    def sources(folder):
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dirpath, name), root)

    for name, folder in layers:
        allowed = reachable(name, uses)
        for rel in sources(folder):
            if layer_of(rel, layers) == name:
                check_file(rel, allowed, False)
        test_allowed = set(allowed)
        for extra in test_uses.get(name, []):
            test_allowed |= reachable(extra, uses)
        for rel in sources(os.path.join('tests', folder)):
            if layer_of(rel[len('tests/'):], layers) == name:
                check_file(rel, test_allowed, True)

    for e in errors:
        print(e)
    print(f'layer check: {checked} files, {len(errors)} include(s) against the layers')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
