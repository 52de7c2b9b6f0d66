#!/usr/bin/env bash
# The start-up of the pop-up drawn with Xft beside the core font set, in C and C.UTF-8: exec to
# the pop-up mapped and to its last drawing (quillpop_draw_watch), in the first run after the
# X server starts and in the run after it. Xft draws when Xft.dpi scales the desktop
# ("xft-scaled": Xft.dpi 192) or when Quillpop.font names a face ("xft-named", at 96 dpi);
# "core" has neither. Every round starts a fresh Xvfb for each configuration, in a random
# order. Writes "RUN FACE LOCALE MAPPED_MS DRAWN_MS" lines to OUT_DIR/xft.txt and the table
# to OUT_DIR/xft-report.md.
#
# bench/xft_bench.sh [BUILD_DIR [OUT_DIR [ROUNDS]]]
#   ROUNDS: first and later run of each configuration (15); each run lasts its idle 3 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/xft-results}
rounds=${3:-15}
source "$root/scripts/packages.sh"
ensure_packages xvfb xfonts-base xfonts-75dpi fonts-dejavu-core x11-xserver-utils python3

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop quillpop_draw_watch
source "$root/bench/bench_lib.sh"
mkdir -p "$out"
results=$out/xft.txt
: >"$results"
dictionary=$root/tests/fixtures/words.dict
declare -A resources=([core]='' [xft-scaled]='Xft.dpi: 192' [xft-named]='Quillpop.font: DejaVu Sans:pixelsize=11')

# Nobody owns PRIMARY: the pop-up shows the no-word message.
drawn() {  # LOCALE: "MAPPED_MS DRAWN_MS"
    LC_ALL=$1 "$build/bench/quillpop_draw_watch" "$build/src/main/quillpop" -d "$dictionary" |
        awk '{ print $1, $2 }'
}

for _ in $(seq "$rounds"); do
    for config in $(printf '%s\n' {core,xft-scaled,xft-named}/{C,C.UTF-8} | shuf); do
        face=${config%%/*} locale=${config#*/}
        start_bench_xvfb
        if [ -n "${resources[$face]}" ]; then echo "${resources[$face]}" | xrdb -load -; fi
        echo "first $face $locale $(drawn "$locale")" >>"$results"
        echo "later $face $locale $(drawn "$locale")" >>"$results"
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=''
    done
done
echo "uptime $(uptime)" >>"$results"

python3 "$root/bench/xft_report.py" "$results" >"$out/xft-report.md"
cat "$out/xft-report.md"
