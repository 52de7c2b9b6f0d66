#!/usr/bin/env python3
"""Turns the benchmark outputs into the tables of docs/performance.md and the plot's data.

report.py RESULTS_DIR: reads lookup-*.json, positions-*.json and startup.txt there, prints
the tables in Markdown and writes positions-NAME.dat for the plot.
"""
import glob
import json
import os
import sys


def medians(pattern):
    """{(kind, dictionary, label): (ms, run)} from Google Benchmark JSONs, median if repeated."""
    runs = []
    for path in sorted(glob.glob(pattern)):
        with open(path) as f:
            runs += json.load(f)["benchmarks"]
    found = {}
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        kind, dictionary, label = run["run_name"].split("/")
        key = (kind, dictionary, label)
        if run.get("run_type") == "aggregate" or key not in found:
            found[key] = (run["real_time"], run)
    return found


def lookup_table(found):
    rows = ["| dictionary | word | position | fgets scans | bytes to the stop | fgets loop | Quillpop"
            " | memchr per line | one memchr | Quillpop speed | fgets / Quillpop"
            " | Quillpop / memchr per line |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    order = {"early": 0, "middle": 1, "late": 2, "none": 3}
    cases = sorted(((d, l) for (k, d, l) in found if k == "quillpop"),
                   key=lambda case: (case[0] != "wn", order.get(case[1], 9)))
    for dictionary, label in cases:
        ms, run = found[("quillpop", dictionary, label)]
        fgets = found[("fgets", dictionary, label)][0]
        floor = found[("memchr", dictionary, label)][0]
        raw = found[("memchr_bytes", dictionary, label)][0]
        stop = run["stop_bytes"]
        rows.append(
            f"| {dictionary} | {label} `\"{run['label']}\"` "
            f"| {run['position']:.0%} | {run['scans']:.0f} | {stop / 1e6:.1f} MB "
            f"| {fgets:.2f} ms | {ms:.2f} ms | {floor:.2f} ms | {raw:.2f} ms "
            f"| {stop / ms / 1e6:.1f} GB/s | {fgets / ms:.1f}x | {ms / floor:.2f}x |")
    return "\n".join(rows)


def write_positions(found, directory):
    for dictionary in sorted({d for (_, d, _) in found}):
        points = sorted((run["position"], label) for (kind, d, label), (_, run) in found.items()
                        if kind == "quillpop" and d == dictionary)
        with open(os.path.join(directory, f"positions-{dictionary}.dat"), "w") as out:
            out.write("# position fgets_ms quillpop_ms memchr_ms\n")
            for position, label in points:
                out.write(f"{position:.3f} {found[('fgets', dictionary, label)][0]:.3f} "
                          f"{found[('quillpop', dictionary, label)][0]:.3f} "
                          f"{found[('memchr', dictionary, label)][0]:.3f}\n")


def startup_table(path, lookup):
    values = {}
    with open(path) as f:
        for line in f:
            name, _, value = line.rstrip("\n").rpartition(" ")
            values[name] = float(value)
    late_ms = lookup[("quillpop", "wn", "late")][0]
    rows = ["| locale | selection | runs | floor client | Quillpop | lookup benchmark"
            " | Quillpop / (floor + lookup) |", "|---|---|---|---|---|---|---|"]
    for locale in ("C", "C.UTF-8"):
        for case, lookup_ms in (("no-word", 0.0), ("word", late_ms)):
            prefix = f"startup/{locale}/{case}/"
            floor = values[prefix + "floor_ms"]
            quillpop = values[prefix + "quillpop_ms"]
            rows.append(f"| {locale} | {case} | {values[prefix + 'runs']:.0f} | {floor:.2f} ms "
                        f"| {quillpop:.2f} ms | {lookup_ms:.2f} ms "
                        f"| {quillpop / (floor + lookup_ms):.2f}x |")
    memory = ["| process | selection | peak resident memory |", "|---|---|---|"]
    for name, value in values.items():
        if name.startswith("rss/"):
            _, process, selection, _ = name.split("/")
            program = "Quillpop, 100 MB dictionary" if process == "large" else "floor client"
            shown = "nobody owns PRIMARY" if selection == "no-word" else f"`\"{selection}\"`"
            memory.append(f"| {program} | {shown} | {value / 1024:.1f} MiB |")
    return "\n".join(rows) + "\n\n" + "\n".join(memory)


def main():
    directory = sys.argv[1]
    lookup = medians(os.path.join(directory, "lookup-*.json"))
    print(lookup_table(lookup))
    print()
    write_positions(medians(os.path.join(directory, "positions-*.json")), directory)
    startup = os.path.join(directory, "startup.txt")
    if os.path.exists(startup):
        print(startup_table(startup, lookup))


if __name__ == "__main__":
    main()
