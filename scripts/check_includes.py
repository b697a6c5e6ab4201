#!/usr/bin/env python3
"""Fails on a file that names a class of ours that none of its includes declares.

A unity batch compiles several sources as one, so a source that forgot an
include still builds when an earlier file of its batch brought the header
in; the plain configure then fails. scripts/check_standalone.py compiles the
files of a change on its own, with a cap on the files it compiles. This
check reads every source and header of the tree instead, without compiling:
each class or struct that exactly one header of ours defines is known by
that header, and a file that names such a class must reach a declaration of
it (the definition or a forward declaration) through its own text and the
headers it includes, followed transitively ("..." and <...> includes that
resolve in the tree, under the source root or tests/). Comments, strings and
members (after ".", "->" or "Class::") do not count as naming; a name that
several headers define is left out, as is one the file defines itself.

It misses what a compiler alone sees (a function, a constant or a template
argument deduced without its name), so it stands beside the compile check,
not in its place. It reads the tree in a few seconds.

usage: check_includes.py [SOURCE_ROOT] [FILE...]
"""
import os
import re
import sys

FOLDERS = ('sdk', 'core', 'engine', 'soundengine', 'adapters', 'gameplay', 'game', 'app', 'tests', 'tools', 'bench',
           'fuzz')
SOURCE_EXT = ('.cpp', '.c')
HEADER_EXT = ('.h', '.hpp', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
# A definition: "class Name" or "struct Name" followed, possibly after a
# final, a base list or attributes, by an opening brace; a declaration ends
# with a semicolon instead.
DEFINITION = re.compile(r'\b(?:class|struct)\s+(?:\w+\s+)*?([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{()]*)?\{')
DECLARATION = re.compile(r"\b(?:class|struct)\s+([A-Za-z_]\w*)\s*[;*&]")
# An identifier, with what stands before it (a member access, or the name
# before a "::") and the first character after it.
TOKEN = re.compile(r'(?:(\.|->)\s*|\b([A-Za-z_]\w*)\s*::\s*|\b(new)\s+|(?<=\w)(<)\s*)?\b([A-Za-z_]\w*)\b(?=\s*(\S))')
NAMESPACE = re.compile(r'\bnamespace\s+([A-Za-z_]\w*)')
# What may follow a class name where it names the type: a declarator, a
# qualification, template arguments, or the declared name.
TYPE_FOLLOWER = re.compile(r'[*&<:A-Za-z_]')
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def strip(text):
    # Keeps the line breaks so that reported lines stay right.
    return COMMENT_OR_STRING.sub(lambda m: '\n' * m.group(0).count('\n') if m.group(0)[0] == '/' else '""', text)


def tree_files(root):
    out = []
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = [d for d in dirnames if d not in ('data', 'corpus')]
            for name in filenames:
                if name.endswith(SOURCE_EXT + HEADER_EXT):
                    out.append(os.path.relpath(os.path.join(dirpath, name), root))
    return sorted(out)


class Tree:
    def __init__(self, root, files):
        self.root = root
        self.files = set(files)
        self.text = {}
        self.includes = {}
        self.closure_cache = {}

    def stripped(self, rel):
        if rel not in self.text:
            with open(os.path.join(self.root, rel), encoding='utf-8', errors='replace') as f:
                self.text[rel] = strip(f.read())
        return self.text[rel]

    def resolve(self, rel, name):
        for candidate in (os.path.normpath(os.path.join(os.path.dirname(rel), name)), os.path.normpath(name),
                          os.path.normpath(os.path.join('tests', name))):
            if candidate in self.files:
                return candidate
        return None

    def direct_includes(self, rel):
        if rel not in self.includes:
            with open(os.path.join(self.root, rel), encoding='utf-8', errors='replace') as f:
                raw = f.read()
            found = []
            for name in INCLUDE.findall(raw):
                target = self.resolve(rel, name)
                if target:
                    found.append(target)
            self.includes[rel] = found
        return self.includes[rel]

    def closure(self, rel):
        """The file and every file of ours it includes, transitively."""
        if rel in self.closure_cache:
            return self.closure_cache[rel]
        seen = {rel}
        stack = [rel]
        while stack:
            for target in self.direct_includes(stack.pop()):
                if target not in seen:
                    seen.add(target)
                    stack.append(target)
        self.closure_cache[rel] = seen
        return seen


# Any other kind of name a file defines: enumerations, aliases, template
# parameters. A class name that is also one of these somewhere is left out.
OTHER_NAME = re.compile(r'\benum\s+(?:class\s+|struct\s+)?([A-Za-z_]\w*)|\busing\s+([A-Za-z_]\w*)\s*='
                        r'|\btypedef\b[^;]*?\b([A-Za-z_]\w*)\s*;|\b(?:typename|class)\s+([A-Za-z_]\w*)\s*[,>=]')


def index(tree, files):
    """Each class name that one header alone defines (and nothing else names
    otherwise) to that header; each header's declared class names."""
    owner = {}
    other = set()
    declared = {}
    for rel in files:
        text = tree.stripped(rel)
        defined = set(DEFINITION.findall(text))
        for groups in OTHER_NAME.findall(text):
            other.update(g for g in groups if g)
        if rel.endswith(HEADER_EXT):
            for name in defined:
                owner[name] = rel if name not in owner else None
            declared[rel] = set(DECLARATION.findall(text)) | defined
        else:
            # A class a source defines for itself makes the name ambiguous.
            for name in defined:
                owner[name] = None
    return {name: rel for name, rel in owner.items() if rel and name not in other}, declared


def check(tree, rel, owner, declared, namespaces):
    text = tree.stripped(rel)
    own = set(DEFINITION.findall(text)) | set(DECLARATION.findall(text))
    reach = None
    problems = []
    reported = set()
    for match in TOKEN.finditer(text):
        member, qualifier, new, angle, name, after = match.groups()
        # A member, or a name inside a class (not a namespace).
        if member or (qualifier and qualifier not in namespaces):
            continue
        # Only where the name stands for the type: before a declarator or a
        # declared name, or after "new" or "<" (a cast, a template
        # argument); a variable, a function or an enumerator that shares the
        # name is followed by something else.
        if not (new or angle or (after and TYPE_FOLLOWER.match(after))):
            continue
        if name in reported or name in own:
            continue
        header = owner.get(name)
        if not header or header == rel:
            continue
        if reach is None:
            reach = tree.closure(rel)
        if header in reach or any(name in declared.get(h, ()) for h in reach):
            continue
        reported.add(name)
        line = text.count('\n', 0, match.start()) + 1
        problems.append(f'{rel}:{line}: {name} is defined in {header}, which no include of this file reaches')
    return problems


def main(argv):
    root = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = tree_files(root)
    tree = Tree(root, files)
    owner, declared = index(tree, files)
    namespaces = set()
    for rel in files:
        namespaces.update(NAMESPACE.findall(tree.stripped(rel)))
    wanted = [os.path.relpath(os.path.abspath(f), root) for f in argv[2:]] or files
    problems = []
    for rel in wanted:
        if rel in tree.files:
            problems += check(tree, rel, owner, declared, namespaces)
    for p in problems:
        print(p)
    print(f'include check: {len(wanted)} files, {len(problems)} names without their include')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
