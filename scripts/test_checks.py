#!/usr/bin/env python3
"""Plants one fault of each kind in a small tree and expects the tree checks
(check_layers.py, check_format.py, check_frame_line_doc.py, check_includes.py)
to fail on it, and to pass without it.

usage: test_checks.py [SOURCE_ROOT]
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

LAYERS = """core    core
engine  engine  core
game    game    engine
"""
KINDS = "game  shared | top\n"
PAIRS = "engine a b\n"

# A tree that passes every check: engine/a and engine/b include each other
# (a listed pair); game's kind folders use the shared folder; the top folder
# uses a kind.
CLEAN = {
    'core/Core.h': '#pragma once\n',
    'engine/a/A.h': '#pragma once\n#include "engine/b/B.h"\n',
    'engine/b/B.h': '#pragma once\n#include "core/Core.h"\n',
    'engine/b/B.cpp': '#include "engine/a/A.h"\n',
    'engine/c/C.h': '#pragma once\n#include "engine/a/A.h"\n',
    'game/shared/S.h': '#pragma once\n#include "engine/c/C.h"\n',
    'game/k1/K1.h': '#pragma once\n#include "game/shared/S.h"\n',
    'game/k2/K2.cpp': '#include "game/k2/K2.h"\n#include "game/shared/S.h"\n',
    'game/k2/K2.h': '#pragma once\n',
    'game/top/Top.cpp': '#include "game/k1/K1.h"\n#include "game/k2/K2.h"\n',
}

# Each planted fault: (name, the check that must fail, files changed).
FAULTS = [
    ('an include against the layers', 'layers', {'core/Core.h': '#pragma once\n#include "engine/c/C.h"\n'}),
    ('a kind folder including another', 'layers',
     {'game/k2/K2.cpp': '#include "game/k2/K2.h"\n#include "game/k1/K1.h"\n'}),
    ('a new pair of areas including each other', 'layers',
     {'engine/a/A.cpp': '#include "engine/c/C.h"\n'}),
    ('a listed pair that no longer includes both ways', 'layers',
     {'engine/b/B.cpp': '#include "core/Core.h"\n'}),
    ('a file that differs from the format', 'format', {'engine/c/C.cpp': 'int  f( ){return 1;}\n'}),
    ('a class named without its include', 'includes',
     {'engine/c/W.h': '#pragma once\nclass Widget {\n};\n',
      'engine/c/Uses.cpp': '#include "engine/c/W.h"\nWidget* a = new Widget;\n',
      'engine/c/Forgets.cpp': '#include "engine/c/C.h"\nstatic Widget b;\n'}),
]

# The frame line's table and its doc, in agreement: two fields, one closing
# line; the second field is told in the run's page.
FRAME_TABLE = """inline constexpr Field Fields[] = {
    {"frame", Shown::Always},
    {"spiky circle", Shown::Sometimes},
};
inline constexpr const char* ClosingLines[] = {
    "screens reached",
};
"""
FRAME_DOC = """# The frame line

## The fields

| field | shown | what |
|---|---|---|
| `frame` | always | the frame counter |
| `spiky circle` | while its object is there | a spiky ball |

## The closing report

| line | what |
|---|---|
| `screens reached` | the screens |

## The fields in detail

- `frame N`: the frame counter. The run closes with `zok: screens
  reached: Initial -> Gameplay`.
"""
FRAME_RUN = "The ball (the frame line's `spiky circle N radius R` field).\n"
FRAME_CLEAN = {'app/FrameLineFields.h': FRAME_TABLE, 'docs/frame-line.md': FRAME_DOC, 'docs/run.md': FRAME_RUN}
FRAME_FAULTS = [
    ('a field the doc does not index',
     {'app/FrameLineFields.h': FRAME_TABLE.replace('};\ninline', '    {"wm", Shown::Always},\n};\ninline', 1)}),
    ('an indexed field the table does not have',
     {'docs/frame-line.md': FRAME_DOC.replace('| `frame` |', '| `frames` |')}),
    ('the index in another order',
     {'docs/frame-line.md': FRAME_DOC.replace('| `frame` | always | the frame counter |\n', '')
      .replace('a spiky ball |\n', 'a spiky ball |\n| `frame` | always | the frame counter |\n')}),
    ('a field no page describes', {'docs/run.md': 'The ball.\n'}),
    ('a closing line the index lacks',
     {'docs/frame-line.md': FRAME_DOC.replace('| `screens reached` | the screens |\n', '')}),
]


def write(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)


def make_tree(source_root, files):
    root = tempfile.mkdtemp(prefix='zok_checks_')
    write(root, {'cmake/layers.txt': LAYERS, 'cmake/kinds.txt': KINDS, 'cmake/area_pairs.txt': PAIRS})
    shutil.copy(os.path.join(source_root, '.clang-format'), os.path.join(root, '.clang-format'))
    write(root, files)
    return root


def run(check, source_root, files):
    """Runs one check on a tree of the given files; its exit code and output."""
    script = {'layers': 'check_layers.py', 'format': 'check_format.py', 'frameline': 'check_frame_line_doc.py',
              'includes': 'check_includes.py'}[check]
    root = make_tree(source_root, files)
    try:
        result = subprocess.run([sys.executable, os.path.join(HERE, script), root], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
    finally:
        shutil.rmtree(root)
    return result.returncode, result.stdout


def main():
    source_root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..'))
    failures = []
    format_code, _ = run('format', source_root, CLEAN)
    format_skipped = format_code == 77
    for check in ('layers', 'format', 'includes'):
        code, out = run(check, source_root, CLEAN)
        if code not in (0, 77):
            failures.append(f'the clean tree fails the {check} check:\n{out}')
    code, out = run('frameline', source_root, FRAME_CLEAN)
    if code != 0:
        failures.append(f'the clean frame-line doc fails its check:\n{out}')
    faults = FAULTS + [(name, 'frameline', change, FRAME_CLEAN) for name, change in FRAME_FAULTS]
    for fault in faults:
        name, check, change = fault[:3]
        clean = fault[3] if len(fault) > 3 else CLEAN
        if check == 'format' and format_skipped:
            print(f'skipped (no clang-format of the checked version): {name}')
            continue
        files = dict(clean)
        files.update(change)
        code, out = run(check, source_root, files)
        if code != 1:
            failures.append(f'{name}: the {check} check answered {code}, expected 1:\n{out}')
        else:
            print(f'caught: {name}')
    for f in failures:
        print(f)
    print(f'tree checks: {len(faults)} planted faults, {len(failures)} missed or wrong')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
