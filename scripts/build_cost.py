#!/usr/bin/env python3
"""Where a build's and a test run's time goes, as the tables of docs/build.md.

    scripts/build_cost.py BUILD_DIR [CTEST_OUTPUT]

BUILD_DIR's .ninja_log gives each step's seconds (start to end; at -jN on N
cores of their own that is its CPU time within a few per cent): summed per
target (a library, a test program, the fuzz replay program, a tool), with
the links apart. CTEST_OUTPUT, the output of `ctest` (the "Test #N: name
... Passed 12.34 sec" lines), gives the seconds per entry, the longest
first. Only the last build of each output is counted (a step rebuilt later
replaces the earlier one).
"""
import collections
import os
import re
import sys


def target_of(output):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        name = m.group(1)
        if output.endswith(".gch"):
            return name, "precompiled header"
        return name, "compile"
    base = os.path.basename(output)
    if base.endswith(".a"):
        return base[3:-2] if base.startswith("lib") else base, "link"
    if "." not in base:
        return base, "link"
    return base, "other"


def kind_of(name):
    if name.endswith("_tests") or name in ("zok_test_support", "zok_test_global_new", "zok_test_case_reset"):
        return "test programs"
    if name.startswith("fuzz"):
        return "fuzz"
    if name in ("demo_data", "bundle_writer", "zok_demo_data_writer") or name.endswith("_writer"):
        return "tools"
    if name in ("zok", "zok_app_memory"):
        return "the program"
    if name.startswith("zok"):
        return "libraries"
    return "other"


def ninja_steps(build_dir):
    steps = {}
    with open(os.path.join(build_dir, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4:
                continue
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            steps[output] = (end - start) / 1000.0
    return steps


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    steps = ninja_steps(sys.argv[1])
    by_target = collections.defaultdict(lambda: collections.Counter())
    for output, seconds in steps.items():
        name, what = target_of(output)
        by_target[name][what] += seconds
        by_target[name]["steps"] += 1
    by_kind = collections.Counter()
    print("| target | kind | compile s | precompiled header s | link s | steps |")
    print("|---|---|---|---|---|---|")
    for name, c in sorted(by_target.items(), key=lambda kv: -sum(v for k, v in kv[1].items() if k != "steps")):
        total = c["compile"] + c["precompiled header"] + c["link"] + c["other"]
        if total < 0.5:
            continue
        kind = kind_of(name)
        by_kind[kind] += total
        print(f"| {name} | {kind} | {c['compile']:.0f} | {c['precompiled header']:.0f} | {c['link']:.0f} | {c['steps']} |")
    print()
    print("| kind | seconds of steps |")
    print("|---|---|")
    for kind, seconds in by_kind.most_common():
        print(f"| {kind} | {seconds:.0f} |")
    print(f"| all | {sum(by_kind.values()):.0f} |")
    if len(sys.argv) > 2:
        entries = []
        with open(sys.argv[2], errors="replace") as out:
            for line in out:
                m = re.search(r"Test +#\d+: (\S+) \.*\**\s*(\w+(?: \w+)*)\s+([0-9.]+) sec", line)
                if m:
                    entries.append((float(m.group(3)), m.group(1), m.group(2)))
        entries.sort(reverse=True)
        print()
        print(f"CTest: {len(entries)} entries, {sum(e[0] for e in entries):.0f} s summed")
        print()
        print("| entry | seconds | result |")
        print("|---|---|---|")
        for seconds, name, result in entries:
            print(f"| {name} | {seconds:.1f} | {result} |")


if __name__ == "__main__":
    main()
