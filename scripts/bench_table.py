#!/usr/bin/env python3
"""Writes bench/README.md from the JSON files of one `make bench` run.

    make bench JOBS=3
    scripts/bench_table.py build/bench/json > bench/README.md

Each bench_*.json (Google Benchmark's --benchmark_out) gives one area's
table: case, our CPU time, the peer or plain loop it is set beside, their
ratio, the goal and whether the run met it. The pairs and goals are in
bench/goals.txt; a case that prints its own "ratio" counter (set against a
peer inside the benchmark) shows that ratio. machine.txt beside the JSON
files, when there, describes the machine and its load (make bench writes
it); each file's own context gives the CPU count and the load as it
started.
"""
import argparse
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_goals(path):
    """{program: (title, [(case, peer or None, goal text)])}, in file order."""
    areas, order, current = {}, [], None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        area = re.match(r"\[(\w+)\]\s*(.*)", line)
        if area:
            current = area.group(1)
            areas[current] = (area.group(2) or current, [])
            order.append(current)
            continue
        words = line.split()
        if current is None or len(words) != 3:
            sys.exit(f"{path}:{number}: expected 'CASE PEER GOAL' under an [area] line")
        case, peer, goal = words
        areas[current][1].append((case, None if peer == "-" else peer, "" if goal == "-" else goal))
    return areas, order


def split_name(name):
    base, _, args = name.partition("/")
    return base, args


def entries(data):
    """The runs to report by name: a case's median when it was repeated,
    else its one iteration run."""
    runs = {}
    for b in data.get("benchmarks", []):
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                runs[name] = b
        elif name not in runs:
            runs[name] = b
    return runs


def cpu_ns(run):
    """The run's time per iteration in ns: its CPU time, or the time it
    measured itself (UseManualTime, reported as its real time)."""
    manual = "manual_time" in run.get("name", "")
    return run["real_time" if manual else "cpu_time"] * UNIT_NS.get(run.get("time_unit", "ns"), 1.0)


def show_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def allocations(run):
    """The run's counters of allocations once warm (a name starting with
    "alloc"; those of the warm-up or the first use are left out), or None."""
    found = {
        k: v
        for k, v in run.items()
        if k.lower().startswith("alloc") and isinstance(v, (int, float))
        and not any(w in k.lower() for w in ("warm_up", "warmup", "first", "start"))
    }
    return found or None


def judge(goal, ratio, allocs):
    """(goal text, met text) for a comma list of 'Nx' and '0alloc'."""
    if not goal:
        return "", ""
    texts, met = [], []
    for part in goal.split(","):
        if part.endswith("x"):
            limit = float(part[:-1])
            texts.append(f"within {part}")
            met.append("?" if ratio is None else ("yes" if ratio <= limit else "no"))
        elif part == "0alloc":
            texts.append("0 allocations")
            met.append("?" if allocs is None else ("yes" if all(v == 0 for v in allocs.values()) else "no"))
        else:
            sys.exit(f"goals: unknown goal '{part}'")
    answer = "no" if "no" in met else ("?" if "?" in met else "yes")
    return ", ".join(texts), answer


def area_table(runs, rows):
    """The Markdown rows of one program's table."""
    pairs = {case: (peer, goal) for case, peer, goal in rows}
    peers = {peer for _, peer, _ in rows if peer}
    lines = []
    for name, run in runs.items():
        base, args = split_name(name)
        if base in peers and base not in pairs:
            continue  # shown beside its case
        peer_base, goal = pairs.get(base, (None, ""))
        peer_name, peer_time, ratio = "", "", None
        if peer_base:
            candidates = [n for n in runs if split_name(n)[0] == peer_base]
            same = [n for n in candidates if split_name(n)[1] == args]
            match = (same or candidates[:1] or [None])[0]
            if match:
                peer_name = f"`{match}`"
                peer_time = show_time(cpu_ns(runs[match]))
                ratio = cpu_ns(run) / cpu_ns(runs[match]) if cpu_ns(runs[match]) > 0 else None
            else:
                peer_name = f"`{peer_base}` (not run)"
        elif isinstance(run.get("ratio"), (int, float)):
            peer_name = "its peer (the `ratio` counter)"
            ratio = run["ratio"]
        allocs = allocations(run)
        ours = show_time(cpu_ns(run))
        if allocs:
            ours += " (" + ", ".join(f"{k} {v:g}" for k, v in sorted(allocs.items())) + ")"
        goal_text, met = judge(goal, ratio, allocs)
        peer_cell = f"{peer_name} {peer_time}".strip()
        ratio_cell = "" if ratio is None else f"{ratio:.2f}"
        lines.append(f"| `{name}` | {ours} | {peer_cell} | {ratio_cell} | {goal_text} | {met} |")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("json_dir", nargs="?", default="build/bench/json")
    parser.add_argument("--goals", default=os.path.join(HERE, "..", "bench", "goals.txt"))
    options = parser.parse_args()
    areas, order = read_goals(options.goals)
    files = sorted(glob.glob(os.path.join(options.json_dir, "bench_*.json")))
    if not files:
        sys.exit(f"{options.json_dir}: no bench_*.json (run make bench first)")
    results, loads, context = {}, [], {}
    for path in files:
        program = os.path.basename(path)[: -len(".json")]
        try:
            data = json.load(open(path, encoding="utf-8"))
        except (OSError, ValueError) as e:
            print(f"{path}: {e} (left out)", file=sys.stderr)
            continue
        results[program] = entries(data)
        context = data.get("context", context)
        if context.get("load_avg"):
            loads.append(context["load_avg"][0])
    machine_path = os.path.join(options.json_dir, "machine.txt")
    machine = open(machine_path, encoding="utf-8").read().strip() if os.path.exists(machine_path) else ""

    out = []
    out.append("# Benchmarks: the current figures")
    out.append("")
    out.append("Written by `scripts/bench_table.py build/bench/json > bench/README.md` from the JSON files of one")
    out.append("`make bench` run (`make bench JOBS=3`); the pairs and goals are in `bench/goals.txt`. Do not edit")
    out.append("it by hand: run both again. CI never runs the benchmarks. How a figure got where it is belongs")
    out.append("in the commit that moved it; [docs/perf-history.md](../docs/perf-history.md) keeps a line per wave.")
    out.append("")
    out.append("Times are CPU time per iteration (the case's median when it was repeated; a `manual_time` case's")
    out.append("own measure). `ratio` is ours over the peer's, from the same run; `met` is `?` where the run")
    out.append("gave no figure for the goal. The machine is shared: expect noise of tens of percent.")
    out.append("")
    out.append("## The machine and its load")
    out.append("")
    if machine:
        out.extend(machine.splitlines())
        out.append("")
    cpus = context.get("num_cpus")
    mhz = context.get("mhz_per_cpu")
    out.append(f"Google Benchmark's context: {cpus} CPUs at {mhz} MHz, the last program run at"
               f" {context.get('date', '?')}; the benchmarks built in Release (`build/bench`).")
    if loads:
        out.append(f"The load average as each program started: {min(loads):.1f} to {max(loads):.1f}.")
    out.append("")
    seen = set()
    for program in order + sorted(p for p in results if p not in areas):
        if program not in results or program in seen:
            continue
        seen.add(program)
        title = areas[program][0] if program in areas else program
        rows = areas[program][1] if program in areas else []
        out.append(f"## {title} (`{program}`)")
        out.append("")
        out.append("| case | ours | peer or plain loop | ratio | goal | met |")
        out.append("|---|---|---|---|---|---|")
        out.extend(area_table(results[program], rows))
        out.append("")
    missing = [p for p in order if p not in results]
    if missing:
        out.append("Not in this run: " + ", ".join(f"`{p}`" for p in missing) + ".")
        out.append("")
    sys.stdout.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
