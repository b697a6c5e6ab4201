#!/usr/bin/env python3
"""Checks docs/frame-line.md against the frame line's table
(app/FrameLineFields.h): the doc's index of fields names the table's fields
in the table's order, its index of closing lines the table's closing lines,
and each field is described (its key in a code span of the detail part, or
of docs/run.md, where a section's fields are told with its road).
Exits 1 with each difference.

    check_frame_line_doc.py SOURCE_DIR
"""
import re
import sys

TABLE = "app/FrameLineFields.h"
DOC = "docs/frame-line.md"
RUN = "docs/run.md"


def table_rows(text, array):
    """The string keys of one of the header's arrays, in order."""
    match = re.search(r"inline constexpr [^\n]*\b" + array + r"\[\] = \{(.*?)\n\};", text, re.S)
    if not match:
        return None
    body = re.sub(r"//[^\n]*", "", match.group(1))
    return re.findall(r'"((?:[^"\\]|\\.)*)"', body)


def doc_section(text, heading):
    """The body of the doc's '## heading' section, up to the next '## '."""
    match = re.search(r"^## " + re.escape(heading) + r"\n(.*?)(?=^## |\Z)", text, re.S | re.M)
    return match.group(1) if match else None


def index_keys(section):
    """The first column's `key` of each row of the section's table."""
    return re.findall(r"^\| `([^`]+)` \|", section, re.M)


def compare(what, expected, found, problems):
    if expected == found:
        return
    missing = [k for k in expected if k not in found]
    extra = [k for k in found if k not in expected]
    for k in missing:
        problems.append(f"{DOC}: {what} has no row for `{k}` ({TABLE} has it)")
    for k in extra:
        problems.append(f"{DOC}: {what} names `{k}`, which {TABLE} does not have")
    if not missing and not extra:
        problems.append(f"{DOC}: {what} lists the fields in another order than {TABLE}")


def check(root):
    problems = []
    try:
        table = open(f"{root}/{TABLE}", encoding="utf-8").read()
        doc = open(f"{root}/{DOC}", encoding="utf-8").read()
        run = open(f"{root}/{RUN}", encoding="utf-8").read()
    except OSError as e:
        return [str(e)]
    fields = table_rows(table, "Fields")
    closing = table_rows(table, "ClosingLines")
    if fields is None or closing is None:
        return [f"{TABLE}: no Fields or ClosingLines table"]
    sections = {}
    for heading in ("The fields", "The closing report", "The fields in detail"):
        sections[heading] = doc_section(doc, heading)
        if sections[heading] is None:
            problems.append(f"{DOC}: no '## {heading}' section")
    if problems:
        return problems
    compare("the index of fields", fields, index_keys(sections["The fields"]), problems)
    compare("the index of closing lines", closing, index_keys(sections["The closing report"]), problems)
    # Line breaks and indents inside a quoted field do not count.
    told = " ".join((sections["The fields in detail"] + "\n" + run).split())
    spans = re.findall(r"`([^`]+)`", told)
    for key in fields:
        word = re.compile(r"(?:^|[ (])" + re.escape(key) + r"(?:$|[ :,)])")
        if not any(word.search(span) for span in spans):
            problems.append(f"{DOC}: no code span of the detail part or of {RUN} describes `{key}`")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
