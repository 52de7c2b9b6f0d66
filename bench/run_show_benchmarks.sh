#!/usr/bin/env bash
# The show phase (Google Benchmark) and the whole run from exec to the pop-up mapped and to its
# last glyph drawn, for this tree and for a baseline built from BASELINE_REF (default main) in
# the same run, alternating; writes the results and show-report.md to OUT_DIR. Each whole run
# lasts until quillpop's idle time-out, so the defaults take about eight minutes.
#
# bench/run_show_benchmarks.sh [BUILD_DIR [OUT_DIR [RUNS [BASELINE_REF]]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/show-results}
runs=${3:-15}
baseline_ref=${4:-main}
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev libxdamage-dev xvfb xfonts-base xfonts-75dpi dict-wn dict-gcide \
    python3
jobs=4

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target quillpop quillpop-dict quillpop_selection_owner \
    quillpop_show_bench quillpop_draw_watch

source "$root/bench/bench_lib.sh"
# The baseline: its program and libraries, with this tree's benchmarks built against them.
mkdir -p "$out"
baseline_source=$out/baseline-source
baseline_build=$out/baseline-build
unpack_baseline "$baseline_ref" "$baseline_source"
rm -rf "$baseline_source/bench"
cp -r "$root/bench" "$baseline_source/bench"
cmake -S "$baseline_source" -B "$baseline_build" -DCMAKE_BUILD_TYPE=Release \
    -DQUILLPOP_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$baseline_build" -j "$jobs" --target quillpop quillpop_show_bench

gcide=$out/gcide.txt
wordnet=$out/wn.txt
million=$out/million.txt
[ -s "$gcide" ] || "$build/tools/dict/quillpop-dict" build /usr/share/dictd/gcide.index -o "$gcide"
[ -s "$wordnet" ] || "$build/tools/dict/quillpop-dict" build /usr/share/dictd/wn.index -o "$wordnet"
[ -s "$million" ] || awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "set\t%d\n", i }' >"$million"

start_bench_xvfb

# Show phase: both trees, one process a locale each, repetitions interleaved at random.
for locale in C C.UTF-8; do
    for tree in baseline=$baseline_build branch=$build; do
        LC_ALL=$locale "${tree#*=}/bench/quillpop_show_bench" "$gcide" "$wordnet" \
            --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
            --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true \
            --benchmark_out="$out/show-${tree%%=*}-$locale.json" \
            --benchmark_out_format=json >/dev/null
    done
done

# Whole runs: "tree dictionary locale word mapped_ms last_glyph_ms cpu_ms peak_kib" lines, the
# two trees alternating.
: >"$out/runs.txt"
whole_runs() {  # NAME DICTIONARY WORD RUNS LOCALE...
    local name=$1 dictionary=$2 word=$3 count=$4 locale tree
    shift 4
    stop_owner
    start_owner --text "$word"
    for locale in "$@"; do
        for _ in $(seq "$count"); do
            for tree in baseline=$baseline_build branch=$build; do
                echo "${tree%%=*} $name $locale $word $(LC_ALL=$locale "$build/bench/quillpop_draw_watch" \
                    "${tree#*=}/src/main/quillpop" -d "$dictionary")" >>"$out/runs.txt"
            done
        done
    done
}
whole_runs gcide "$gcide" worker "$runs" C C.UTF-8
whole_runs gcide "$gcide" set "$runs" C C.UTF-8
whole_runs million "$million" set 3 C
stop_owner

python3 "$root/bench/show_report.py" "$out" >"$out/show-report.md"
echo "uptime: $(uptime)" >>"$out/show-report.md"
cat "$out/show-report.md"
