#!/usr/bin/env python3
"""Fails on any #include that goes against the layers of cmake/layers.txt.

A file in a layer's folder may include its own layer and the layers it
uses (directly or through the layers below). Inside a layer named in
cmake/kinds.txt, a kind folder includes only its own folder, the shared
folders and other layers, never another kind folder. Inside a layer named
in cmake/area_pairs.txt, two areas (the folders directly below the layer's
folder) include each other only when the file lists the pair, and every
listed pair still does. A test in tests/<folder> may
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


def read_kinds(root):
    """{layer folder: (shared folders, folders above the kinds)} from cmake/kinds.txt."""
    kinds = {}
    path = os.path.join(root, 'cmake', 'kinds.txt')
    if not os.path.exists(path):
        return kinds
    with open(path) as f:
        for line in f:
            fields = line.split('#', 1)[0].split()
            if not fields:
                continue
            above = []
            if '|' in fields:
                cut = fields.index('|')
                fields, above = fields[:cut], fields[cut + 1:]
            kinds[fields[0]] = (set(fields[1:]), set(above))
    return kinds


def read_area_pairs(root):
    """{layer: set of (area, area) in name order} from cmake/area_pairs.txt."""
    pairs = {}
    path = os.path.join(root, 'cmake', 'area_pairs.txt')
    if not os.path.exists(path):
        return pairs
    with open(path) as f:
        for line in f:
            fields = line.split('#', 1)[0].split()
            if len(fields) == 3:
                pairs.setdefault(fields[0], set()).add(tuple(sorted(fields[1:])))
    return pairs


def kind_of(path, folder):
    """The first folder below a layer's folder that holds this path, or None."""
    rest = path[len(folder) + 1:] if path.startswith(folder + '/') else None
    if rest is None or '/' not in rest:
        return None
    return rest.split('/', 1)[0]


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
    kinds = read_kinds(root)
    area_pairs = read_area_pairs(root)
    area_includes = {}  # (layer, area, included area) -> first file:line
    folder_of = dict(layers)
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
                    continue
                if not may_use_tests:
                    check_kinds(rel, number, target, owner)
                    note_area_include(rel, number, target, owner)

    def note_area_include(rel, number, target, owner):
        if owner not in area_pairs or layer_of(rel, layers) != owner:
            return
        folder = folder_of[owner]
        mine, theirs = kind_of(rel, folder), kind_of(target, folder)
        if mine and theirs and mine != theirs:
            area_includes.setdefault((owner, mine, theirs), f'{rel}:{number}')

    def check_kinds(rel, number, target, owner):
        folder = folder_of[owner]
        if folder not in kinds or layer_of(rel, layers) != owner:
            return
        shared, above = kinds[folder]
        mine, theirs = kind_of(rel, folder), kind_of(target, folder)
        if mine is None or mine in shared or mine in above:
            return
        if theirs is None or theirs == mine or theirs in shared:
            return
        errors.append(f'{rel}:{number}: includes {target}: the kind folder {folder}/{mine}/ includes '
                      f'another kind folder ({folder}/{theirs}/); shared: {", ".join(sorted(shared))}')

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

    for layer, allowed_pairs in sorted(area_pairs.items()):
        found = set()
        for (owner, a, b), where in sorted(area_includes.items()):
            if owner == layer and (owner, b, a) in area_includes and a < b:
                found.add((a, b))
                if (a, b) not in allowed_pairs:
                    errors.append(f'{where}: {folder_of[layer]}/{a}/ and {folder_of[layer]}/{b}/ now include '
                                  f'each other (also {area_includes[(owner, b, a)]}); cut the include, or list the '
                                  f'pair in cmake/area_pairs.txt')
        for a, b in sorted(allowed_pairs - found):
            errors.append(f'cmake/area_pairs.txt: {layer} {a} {b} no longer include each other: remove the line')
        print(f'area pairs: {len(found)} pairs of {layer} areas include each other')

    for e in errors:
        print(e)
    print(f'layer check: {checked} files, {len(errors)} include(s) against the layers')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
