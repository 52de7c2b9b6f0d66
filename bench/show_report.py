#!/usr/bin/env python3
"""Turns the outputs of run_show_benchmarks.sh into the tables of docs/performance.md.

show_report.py RESULTS_DIR: reads show-TREE-LOCALE.json and runs.txt there, prints Markdown.
"""
import glob
import json
import os
import statistics
import sys

TREES = ("baseline", "branch")
CASES = (("gcide/worker", "GCIDE `\"worker\"`"), ("gcide/set", "GCIDE `\"set\"`"),
         ("wn/break", "WordNet `\"break\"`"), ("marks/4000", "4000 combining marks"))


def show_medians(directory):
    """{(kind, tree, locale, case): (median ms, label)} from the Google Benchmark JSONs."""
    found = {}
    for path in glob.glob(os.path.join(directory, "show-*.json")):
        tree, locale = os.path.basename(path)[len("show-"):-len(".json")].split("-", 1)
        for run in json.load(open(path))["benchmarks"]:
            if run.get("aggregate_name") != "median":
                continue
            parts = run["run_name"].split("/")
            found[(parts[0], tree, locale, "/".join(parts[2:4]))] = (run["real_time"],
                                                                     run.get("label", ""))
    return found


def show_table(found, kind):
    rows = ["| locale | article | size | before | after | before / after"
            " | before / worker | after / worker |", "|---|---|---|---|---|---|---|---|"]
    for locale in ("C", "C.UTF-8"):
        worker = {tree: found[(kind, tree, locale, "gcide/worker")][0] for tree in TREES}
        for case, name in CASES:
            before = found[(kind, "baseline", locale, case)][0]
            after = found[(kind, "branch", locale, case)][0]
            label = found[("show", "baseline", locale, case)][1]
            rows.append(f"| {locale} | {name} | {label} | {before:.2f} ms | {after:.2f} ms"
                        f" | {before / after:.1f}x | {before / worker['baseline']:.1f}x"
                        f" | {after / worker['branch']:.1f}x |")
    return "\n".join(rows)


def whole_runs(directory):
    """{(tree, dictionary, locale, word): [(mapped, last, cpu, kib), ...]}"""
    runs = {}
    with open(os.path.join(directory, "runs.txt")) as f:
        for line in f:
            fields = line.split()
            if len(fields) != 8:
                continue
            key = tuple(fields[:4])
            runs.setdefault(key, []).append(tuple(float(v) for v in fields[4:]))
    return runs


def median_of(runs, key, index):
    return statistics.median(run[index] for run in runs[key])


def glyph_table(runs):
    rows = ["| locale | article | runs | mapped, before | mapped, after"
            " | last glyph, before | last glyph, after | last glyph after mapped, before"
            " | the same, after |", "|---|---|---|---|---|---|---|---|---|"]
    for locale in ("C", "C.UTF-8"):
        for word in ("worker", "set"):
            b = ("baseline", "gcide", locale, word)
            a = ("branch", "gcide", locale, word)
            if b not in runs:
                continue
            cells = [median_of(runs, key, i) for key in (b, a) for i in (0, 1)]
            gaps = [statistics.median(r[1] - r[0] for r in runs[key]) for key in (b, a)]
            rows.append(f"| {locale} | GCIDE `\"{word}\"` | {len(runs[a])} | {cells[0]:.1f} ms"
                        f" | {cells[2]:.1f} ms | {cells[1]:.1f} ms | {cells[3]:.1f} ms"
                        f" | {gaps[0]:.1f} ms | {gaps[1]:.1f} ms |")
    return "\n".join(rows)


def million_table(runs):
    rows = ["| tree | runs | exec to mapped | exec to last glyph | CPU time | peak resident memory |",
            "|---|---|---|---|---|---|"]
    for tree, name in (("baseline", "before"), ("branch", "after")):
        key = (tree, "million", "C", "set")
        if key not in runs:
            continue
        mapped, last, cpu, kib = (median_of(runs, key, i) for i in range(4))
        rows.append(f"| {name} | {len(runs[key])} | {mapped:.0f} ms | {last:.0f} ms"
                    f" | {cpu:.0f} ms | {kib / 1024:.1f} MiB |")
    return "\n".join(rows)


def main():
    directory = sys.argv[1]
    found = show_medians(directory)
    print(show_table(found, "show"))
    print()
    print(show_table(found, "layout"))
    print()
    runs = whole_runs(directory)
    print(glyph_table(runs))
    print()
    print(million_table(runs))


if __name__ == "__main__":
    main()
