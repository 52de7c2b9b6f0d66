#!/usr/bin/env python3
"""Turns the lines of font_hold_bench.sh into the tables of docs/performance.md.

font_hold_report.py RESULTS_FILE: prints Markdown.
"""
import statistics
import sys

LOCALES = ("C", "C.UTF-8", "en_US.UTF-8")


def quartiles(values):
    """The 25th percentile, the median and the 75th percentile."""
    low, middle, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, middle, high


def grouped(rows, kind, value):
    """value(row) of each row of one kind, listed by the row's second field."""
    groups = {}
    for row in rows:
        if row[0] == kind:
            groups.setdefault(row[1], []).append(value(row))
    return groups


def table_head(*columns):
    print("| " + " | ".join(columns) + " |")
    print("|" + "---|" * len(columns))


def read(path):
    rows = [line.split() for line in open(path) if line.strip()]
    return [row for row in rows if row[0] != "uptime"], [
        line.strip() for line in open(path) if line.startswith("uptime")]


def mapped_table(rows):
    times = {}
    for row in rows:
        if row[0] in ("first", "later"):
            times.setdefault((row[0], row[1], row[2]), []).append(float(row[3]))
    median = {key: statistics.median(values) for key, values in times.items()}
    table_head("locale", "runs", "first run, baseline", "first run", "later run",
               "first run / baseline", "first run / C", "later run / C")
    for locale in LOCALES:
        cells = []
        for key in (("first", "baseline", locale), ("first", "branch", locale),
                    ("later", "branch", locale)):
            low, middle, high = quartiles(times[key])
            cells.append(f"{middle:.1f} ms ({low:.1f}–{high:.1f})")
        first = median[("first", "branch", locale)]
        later = median[("later", "branch", locale)]
        print(f"| {locale} | {len(times[('later', 'branch', locale)])} | " + " | ".join(cells) +
              f" | {first / median[('first', 'baseline', locale)]:.2f}x"
              f" | {first / median[('first', 'branch', 'C')]:.2f}x"
              f" | {later / median[('later', 'branch', 'C')]:.2f}x |")
    print()
    print("Medians, with the 25th and 75th percentiles in brackets.")
    print()


def exit_table(rows):
    runs = grouped(rows, "exit", lambda row: [float(value) for value in row[2:5]])
    table_head("run", "runs", "exec to mapped", "mapped to gone", "gone to ended")
    for kind, label in (("branch-first", "first of the session (holds)"),
                        ("branch-later", "later (the set is held)"),
                        ("baseline", "baseline (with the set held)")):
        values = runs[kind]
        mapped = statistics.median(v[0] for v in values)
        shown = statistics.median(v[1] - v[0] for v in values)
        ended = statistics.median(v[2] - v[1] for v in values)
        print(f"| {label} | {len(values)} | {mapped:.1f} ms | {shown:.1f} ms | {ended:.1f} ms |")
    print()


def burst_table(rows):
    bursts = grouped(rows, "burst", lambda row: row[2:])
    table_head("200 at once, C.UTF-8", "shown", "all ended after", "failed", "marks after")
    for kind, label in (("baseline", "baseline"), ("branch-first", "first of the session"),
                        ("branch-later", "the set held")):
        values = bursts[kind]
        print(f"| {label} | " + ", ".join(v[0] for v in values) + " | " +
              ", ".join(f"{float(v[1]) / 1000:.1f} s" for v in values) + " | " +
              ", ".join(v[2] for v in values) + " | " + ", ".join(v[3] for v in values) + " |")
    print()


def memory_table(rows):
    table_head("Xvfb", "VmRSS")
    labels = {"fresh": "fresh", "utf8-held": "C.UTF-8 set held",
              "both-held": "C.UTF-8 and C sets held", "released": "after the release"}
    for row in rows:
        if row[0] == "memory":
            print(f"| {labels[row[1]]} | {int(row[2]) / 1024:.1f} MiB |")
    print()


def ratio_rows(times, labels, base):
    """One row per kind: its runs, its median with quartiles, and its median against base's."""
    base_median = statistics.median(times[base])
    for kind, label in labels:
        low, middle, high = quartiles(times[kind])
        print(f"| {label} | {len(times[kind])} | {middle:.1f} ms ({low:.1f}–{high:.1f}) | "
              f"{middle / base_median:.2f}x |")
    print()


def drawn_table(rows):
    times = grouped(rows, "drawn", lambda row: float(row[3]))
    table_head("later run", "runs", "exec to the last drawing", "against C")
    ratio_rows(times, [(locale, locale) for locale in LOCALES], "C")


def alias_table(rows):
    times = grouped(rows, "alias", lambda row: float(row[2]))
    table_head("first run, C.UTF-8", "runs", "exec to mapped", "against the plain font path")
    ratio_rows(times, (("plain", "font path as installed"), ("aliases", "alias directory first")),
               "plain")


def main():
    rows, uptimes = read(sys.argv[1])
    mapped_table(rows)
    drawn_table(rows)
    exit_table(rows)
    burst_table(rows)
    memory_table(rows)
    alias_table(rows)
    for line in uptimes:
        print(line)


main()
