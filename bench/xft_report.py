#!/usr/bin/env python3
"""Turns the lines of xft_bench.sh into the table of docs/performance.md.

xft_report.py RESULTS_FILE: prints Markdown. Ratios are to the core font set's run of the same
kind (first or later) in the C locale.
"""
import statistics
import sys


def main(path):
    times = {}
    uptime = []
    for line in open(path):
        row = line.split()
        if not row:
            continue
        if row[0] == "uptime":
            uptime.append(line.strip())
            continue
        run, face, locale, mapped, drawn = row
        entry = times.setdefault((run, face, locale), ([], []))
        entry[0].append(float(mapped))
        entry[1].append(float(drawn))
    print("| run | face | locale | runs | mapped | last glyph drawn | mapped / core in C | drawn / core in C |")
    print("|---|---|---|---|---|---|---|---|")
    for run in ("first", "later"):
        base = times[(run, "core", "C")]
        base_mapped = statistics.median(base[0])
        base_drawn = statistics.median(base[1])
        for face in ("baseline", "core", "xft-named", "xft-scaled", "xft-scaled-small-cursor"):
            for locale in ("C", "C.UTF-8"):
                mapped, drawn = times[(run, face, locale)]
                m = statistics.median(mapped)
                d = statistics.median(drawn)
                print(f"| {run} | {face} | {locale} | {len(mapped)} | {m:.2f} ms | {d:.2f} ms"
                      f" | {m / base_mapped:.2f}x | {d / base_drawn:.2f}x |")
    for line in uptime:
        print(f"\n{line}")


if __name__ == "__main__":
    main(sys.argv[1])
