#!/usr/bin/env python3
"""Fails on a source or header that compiles only inside a unity batch.

A unity batch compiles several sources as one: a source that forgot an
include still builds there when an earlier file of its batch brought the
header in, and then breaks the plain (non-unity) build. This check compiles
each file of the change on its own (-fsyntax-only) with its target's flags,
read from the build folder's compile_commands.json: a source as itself, a
header as a file that includes only it. The precompiled GoogleTest header is
left out, as in a build without it.

Which files: those given, or with --all every source and header, or by
default the sources and headers that differ from the base (with, for a
header that lost an include, every file that includes it): ZOK_CHECK_BASE
when set; else the merge base with main (origin/main, then main); on main
itself, the previous commit. Without a base (no git, a shallow clone of one
commit) it checks nothing and exits with 77, which CTest shows as skipped.

usage: check_standalone.py BUILD_DIR [--source ROOT] [--jobs N] [--all | FILE...]
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

SOURCE_EXT = ('.cpp', '.c')
HEADER_EXT = ('.h',)
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"')
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Folders whose files are compiled; anything else (build trees, data) is not.
SKIPPED = 77
FOLDERS = ('sdk/', 'core/', 'engine/', 'soundengine/', 'adapters/', 'gameplay/', 'game/', 'app/',
           'tests/', 'tools/', 'bench/', 'fuzz/')


def git(root, *args):
    try:
        out = subprocess.run(['git', '-C', root, *args], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    return out.stdout.strip()


def base_commit(root):
    """The commit to compare with, or None."""
    base = os.environ.get('ZOK_CHECK_BASE')
    if not base:
        head = git(root, 'rev-parse', 'HEAD')
        if head is None:
            return None
        for main in ('origin/main', 'main'):
            merge_base = git(root, 'merge-base', 'HEAD', main)
            if merge_base:
                base = merge_base
                break
        if base is None or base == head:
            base = git(root, 'rev-parse', '--verify', '--quiet', 'HEAD~1')
    return base or None


def changed_files(root, base):
    """Root-relative paths that differ from the base (committed or not), and
    the files that include, directly or not, a header that lost an include."""
    diff = git(root, 'diff', '--name-only', '--diff-filter=ACMR', base)
    untracked = git(root, 'ls-files', '--others', '--exclude-standard')
    if diff is None:
        return None
    names = set(n for n in diff.splitlines() + (untracked.splitlines() if untracked else []) if n)
    lost = [n for n in names if n.endswith(HEADER_EXT) and
            re.search(r'^-\s*#\s*include', git(root, 'diff', base, '--', n) or '', re.M)]
    if lost:
        includers = include_graph(root)
        todo = list(lost)
        while todo:
            for user in includers.get(todo.pop(), ()):
                if user not in names:
                    names.add(user)
                    if user.endswith(HEADER_EXT):
                        todo.append(user)
    return sorted(names)


def include_graph(root):
    """Root-relative header -> the files that include it by its rooted path
    or by its name beside them."""
    includers = {}
    for name in all_files(root):
        if not name.endswith(SOURCE_EXT + HEADER_EXT) or not name.startswith(FOLDERS):
            continue
        with open(os.path.join(root, name), errors='replace') as f:
            for line in f:
                m = LOCAL_INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(name), target))
                for candidate in (target, beside, 'tests/' + target):
                    if os.path.exists(os.path.join(root, candidate)):
                        includers.setdefault(candidate, set()).add(name)
                        break
    return includers


def all_files(root):
    listed = git(root, 'ls-files')
    if listed is not None:
        return listed.splitlines()
    found = []
    for folder in FOLDERS:
        for dirpath, _, filenames in os.walk(os.path.join(root, folder)):
            found += [os.path.relpath(os.path.join(dirpath, n), root) for n in filenames]
    return found


def read_commands(build):
    """Source path -> (directory, argument list) of its own or its batch's command."""
    with open(os.path.join(build, 'compile_commands.json')) as f:
        entries = json.load(f)
    commands = {}
    for entry in entries:
        args = entry.get('arguments') or shlex.split(entry['command'])
        directory = entry['directory']
        path = os.path.normpath(os.path.join(directory, entry['file']))
        if '/Unity/unity_' in path:
            with open(path) as unity:
                for line in unity:
                    m = UNITY_INCLUDE.match(line)
                    if m:
                        commands[os.path.normpath(m.group(1))] = (directory, args, path)
        else:
            commands[path] = (directory, args, path)
    return commands


def standalone(args, input_file, source):
    """The command compiling source alone: no output, no precompiled header."""
    out = []
    skip = 0
    for i, arg in enumerate(args):
        if skip:
            skip -= 1
            continue
        if arg in ('-o', '-MF', '-MT', '-MQ'):
            skip = 1
            continue
        if arg == '-include' and i + 1 < len(args) and 'cmake_pch' in args[i + 1]:
            skip = 1
            continue
        if arg in ('-c', '-MD', '-MMD', '-Winvalid-pch') or arg == input_file:
            continue
        out.append(arg)
    return out + ['-fsyntax-only', source]


def nearest_command(path, root, by_folder):
    """A header's flags: those of a source in its folder, or the nearest folder above it."""
    folder = os.path.dirname(path)
    top = os.path.join(root, os.path.relpath(path, root).split('/')[0])
    while True:
        cpp = sorted(c for c in by_folder.get(folder, []) if c[0].endswith('.cpp'))
        if cpp:
            return cpp[0][1]
        if folder == top or len(folder) <= len(root):
            return None
        folder = os.path.dirname(folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('--source', default=os.path.join(os.path.dirname(__file__), '..'))
    parser.add_argument('--jobs', type=int, default=int(os.environ.get('ZOK_CHECK_JOBS', '2')))
    parser.add_argument('--all', action='store_true')
    parser.add_argument('files', nargs='*')
    opts = parser.parse_intermixed_args()
    root = os.path.abspath(opts.source)
    build = os.path.abspath(opts.build)

    if opts.files:
        names = [os.path.relpath(os.path.abspath(f), root) for f in opts.files]
        what = 'the files given'
    elif opts.all:
        names = all_files(root)
        what = 'every file'
    else:
        base = base_commit(root)
        names = changed_files(root, base) if base else None
        what = f'the change from {base[:12]}' if base else ''
        if names is None:
            # Every file would cost about as much as a second build: the test
            # is reported as skipped instead (CTest's SKIP_RETURN_CODE).
            print('standalone check: no base to compare with (no git history, a shallow clone); '
                  'set ZOK_CHECK_BASE or run with --all')
            return SKIPPED
    names = [n for n in names if n.startswith(FOLDERS) and n.endswith(SOURCE_EXT + HEADER_EXT)
             and os.path.exists(os.path.join(root, n))]

    commands = read_commands(build)
    by_folder = {}
    for source, command in commands.items():
        by_folder.setdefault(os.path.dirname(source), []).append((source, command))
    jobs = []
    for name in names:
        path = os.path.normpath(os.path.join(root, name))
        if name.endswith(SOURCE_EXT):
            command = commands.get(path)
            if command is None:
                continue  # not part of this build (a benchmark, a fuzz target)
            directory, args, input_file = command
            jobs.append((name, directory, standalone(args, input_file, path), None))
        else:
            command = nearest_command(path, root, by_folder)
            if command is None:
                continue
            directory, args, input_file = command
            cmd = standalone(args, input_file, '-')
            cmd[-1:] = ['-x', 'c++', '-']
            jobs.append((name, directory, cmd, f'#include "{path}"\n'))

    def run(job):
        name, directory, cmd, text = job
        result = subprocess.run(cmd, cwd=directory, input=text, capture_output=True, text=True)
        return name, result.returncode, result.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max(1, opts.jobs)) as pool:
        for name, code, err in pool.map(run, jobs):
            if code != 0:
                failed.append(name)
                print(f'{name}: does not compile on its own\n{err}')
    print(f'standalone check: {len(jobs)} files of {what}, {len(failed)} compile only in a batch')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
