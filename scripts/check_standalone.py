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
default the sources and headers of the change (with, for a header that lost
an include, every file that includes it). The change is what differs from
ZOK_CHECK_BASE when set; else from the merge base with main (origin/main,
then main); on main itself, from the commit's parent, and for a merge
commit what differs from every parent (the files both sides touched: each
side's own files were checked on that side's commits). Without a base (no
git, a shallow clone of one commit) it checks nothing and exits with 77,
which CTest shows as skipped.

The work is capped so the test stays within a fixed budget however large
the change: at most ZOK_CHECK_MAX files (default 24, --max), the most
recently committed first; it prints the ones it skipped.

usage: check_standalone.py BUILD_DIR [--source ROOT] [--jobs N] [--max N] [--all | FILE...]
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


def base_commits(root):
    """The commits to compare with (one, or a merge's parents), or None."""
    base = os.environ.get('ZOK_CHECK_BASE')
    if base:
        return [base]
    head = git(root, 'rev-parse', 'HEAD')
    if head is None:
        return None
    for main in ('origin/main', 'main'):
        merge_base = git(root, 'merge-base', 'HEAD', main)
        if merge_base:
            if merge_base != head:
                return [merge_base]
            break
    parents = (git(root, 'rev-list', '--parents', '-n', '1', 'HEAD') or '').split()[1:]
    return parents or None


def diff_names(root, base):
    diff = git(root, 'diff', '--name-only', '--diff-filter=ACMR', base)
    return None if diff is None else set(n for n in diff.splitlines() if n)


def headers_that_lost_an_include(root, base):
    """The headers whose diff from the base removes an #include line."""
    diff = git(root, 'diff', base, '--', '*.h') or ''
    lost = set()
    name = None
    for line in diff.splitlines():
        if line.startswith('+++ '):
            name = line[6:] if line.startswith('+++ b/') else None
        elif name and re.match(r'^-\s*#\s*include', line):
            lost.add(name)
    return lost


def changed_files(root, bases):
    """Root-relative paths that differ from every base (committed or not),
    then the files that include, directly or not, a header that lost an
    include; None without a diff."""
    names = None
    lost = set()
    for base in bases:
        differ = diff_names(root, base)
        if differ is None:
            return None
        names = differ if names is None else names & differ
        lost |= headers_that_lost_an_include(root, base)
    untracked = set(n for n in (git(root, 'ls-files', '--others', '--exclude-standard') or '').splitlines() if n)
    names |= untracked
    users = set()
    if lost:
        includers = include_graph(root)
        todo = list(lost)
        while todo:
            for user in includers.get(todo.pop(), ()):
                if user not in names and user not in users:
                    users.add(user)
                    if user.endswith(HEADER_EXT):
                        todo.append(user)
    return by_recency(root, names, untracked) + sorted(users)


def by_recency(root, names, untracked):
    """The names, the most recently committed first (uncommitted ones lead)."""
    log = git(root, 'log', '--format=', '--name-only', '-n', '400', 'HEAD') or ''
    rank = {n: -1 for n in untracked}
    for n in log.splitlines():
        if n and n not in rank:
            rank[n] = len(rank)
    return sorted(names, key=lambda n: (rank.get(n, len(rank)), n))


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
    parser.add_argument('--max', type=int, default=int(os.environ.get('ZOK_CHECK_MAX', '24')))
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
        bases = base_commits(root)
        names = changed_files(root, bases) if bases else None
        what = 'the change from ' + ' and '.join(b[:12] for b in bases) if bases else ''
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
    skipped = []
    if not opts.files and not opts.all and len(jobs) > opts.max:
        # A merge or a tree-wide change: the check keeps to its budget.
        jobs, skipped = jobs[:max(0, opts.max)], [job[0] for job in jobs[max(0, opts.max):]]
        print(f'standalone check: {len(skipped)} files past the first {len(jobs)} skipped '
              f'(ZOK_CHECK_MAX, --max): ' + ' '.join(skipped))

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
    print(f'standalone check: {len(jobs)} files of {what}'
          + (f' ({len(skipped)} skipped)' if skipped else '') + f', {len(failed)} compile only in a batch')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
