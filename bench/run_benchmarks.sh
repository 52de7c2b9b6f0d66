#!/usr/bin/env bash
# Builds what the benchmarks need and runs them all: lookups, lookups by position, start-up and
# peak memory; writes the results, report.md and lookup-positions.png to OUT_DIR.
#
# bench/run_benchmarks.sh [BUILD_DIR [OUT_DIR [RUNS]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/bench-results}
runs=${3:-31}
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev xvfb xfonts-base xfonts-75dpi dict-wn time gnuplot-nox python3

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillpop quillpop-dict quillpop_selection_owner \
    quillpop_lookup_bench quillpop_make_dictionary quillpop_startup_watch quillpop_floor_client

mkdir -p "$out"
wordnet=$out/wn.txt
large=$out/large.txt
[ -s "$wordnet" ] || "$build/tools/dict/quillpop-dict" build /usr/share/dictd/wn.index -o "$wordnet"
[ -s "$large" ] || "$build/bench/quillpop_make_dictionary" 100 "$large"

lookup_bench() {  # OUT_JSON REPETITIONS DICTIONARY [ARGUMENT...]
    local json=$1 repetitions=$2 dictionary=$3
    shift 3
    "$build/bench/quillpop_lookup_bench" "$@" "$dictionary" \
        --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$json" --benchmark_out_format=json >/dev/null
}
# One dictionary a run: reading the 100 MB file between two WordNet lookups would push WordNet
# out of the processor's caches and measure that instead. Many short repetitions, interleaved
# at random, so that a busy spell of the machine falls on every kind of run alike; the report
# takes their medians.
for dictionary in wn="$wordnet" large="$large"; do
    name=${dictionary%%=*}
    lookup_bench "$out/lookup-$name.json" 15 "$dictionary" --benchmark_min_time=0.1
    lookup_bench "$out/positions-$name.json" 5 "$dictionary" --positions --benchmark_min_time=0.1
done

word_of() {  # DICTIONARY_NAME CASE: the word that the lookup benchmark used there
    python3 -c 'import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print(next(r["label"] for r in runs if r["run_name"] == sys.argv[2]))' \
        "$out/lookup-$1.json" "quillpop/$1/$2"
}
bash "$root/bench/startup_bench.sh" "$build" "$wordnet" "$(word_of wn late)" "$large" \
    "$(word_of large late)|$(word_of large none)" "$runs" "$out/startup.txt"

python3 "$root/bench/report.py" "$out" >"$out/report.md"
gnuplot -e "data='$out/positions-wn.dat'; large='$out/positions-large.dat'; \
    out='$out/lookup-positions.png'" "$root/bench/positions.gp"
echo "uptime: $(uptime)" >>"$out/report.md"
cat "$out/report.md"
