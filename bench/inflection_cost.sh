#!/usr/bin/env bash
# What WordNet's inflection lines cost: the growth of the file, lookups of the same selections in
# WordNet built with and without them (one run, repetitions interleaved), and whole runs of
# quillpop from exec to the pop-up mapped on a private Xvfb, alternating between the two files.
#
# bench/inflection_cost.sh [BUILD_DIR [RUNS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${2:-31}
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev xvfb xfonts-base xfonts-75dpi dict-wn wordnet-base python3

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop quillpop-dict quillpop_selection_owner \
    quillpop_inflection_bench quillpop_startup_watch

source "$root/bench/bench_lib.sh"

without=$work/without.dict
with=$work/with.dict
"$build/tools/dict/quillpop-dict" build --no-inflections /usr/share/dictd/wn.index -o "$without"
"$build/tools/dict/quillpop-dict" build /usr/share/dictd/wn.index -o "$with"
echo "| file | lines | bytes |"
echo "|---|---|---|"
for file in "$without" "$with"; do
    echo "| $(basename "$file" .dict) | $(wc -l <"$file") | $(stat -c %s "$file") |"
done

# Words of the coverage texts: frequent ones, the worst cases of the lookup without inflection
# lines, words that a line was added for, and one that no form finds (it reads the whole file).
selections=(the is of went having women "don't" running zebra aardvark work " ZYzzyvingser,")
"$build/bench/quillpop_inflection_bench" without="$without" with="$with" \
    --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 \
    --benchmark_out="$work/lookup.json" --benchmark_out_format=json -- "${selections[@]}" \
    >/dev/null
python3 - "$work/lookup.json" <<'PYTHON'
import json, sys
runs = [r for r in json.load(open(sys.argv[1]))["benchmarks"] if r["aggregate_name"] == "median"]
time, entries = {}, {}
for r in runs:
    _, name, selection = r["run_name"].split("/", 2)
    time[name, selection] = r["real_time"]
    entries[name, selection] = int(r["entries"])
print("\n| selection | lines shown without | lines shown with | without | with | with / without |")
print("|---|---|---|---|---|---|")
for selection in dict.fromkeys(s for _, s in time):
    a, b = time["without", selection], time["with", selection]
    print(f"| `\"{selection}\"` | {entries['without', selection]} | {entries['with', selection]} |"
          f" {a:.2f} ms | {b:.2f} ms | {b / a:.2f}x |")
PYTHON

start_bench_xvfb

echo
echo "| selection | runs | without | with | with / without |"
echo "|---|---|---|---|---|"
for word in having went women zebra " ZYzzyvingser,"; do
    stop_owner
    start_owner --text "$word"
    : >"$work/without.ms"
    : >"$work/with.ms"
    for _ in $(seq "$runs"); do
        LC_ALL=C "$build/bench/quillpop_startup_watch" "$build/src/main/quillpop" -d "$without" >>"$work/without.ms"
        LC_ALL=C "$build/bench/quillpop_startup_watch" "$build/src/main/quillpop" -d "$with" >>"$work/with.ms"
    done
    a=$(median <"$work/without.ms")
    b=$(median <"$work/with.ms")
    echo "| \`\"$word\"\` | $runs | $a ms | $b ms | $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2fx", b / a }') |"
done
echo
echo "uptime: $(uptime)"
