#!/usr/bin/env bash
# The start-up of the pop-up drawn with Xft beside the core font set, in C and C.UTF-8: exec to
# the pop-up mapped and to its last drawing (quillpop_draw_watch), in the first run after the
# X server starts and in the run after it. Xft draws when Xft.dpi scales the desktop
# ("xft-scaled": Xft.dpi 192) or when Quillpop.font names a face ("xft-named", at 96 dpi);
# "core" has neither, and "baseline" is the core pop-up built from BASELINE_REF (default main).
# At Xft.dpi 192 libXcursor loads the themed watch cursor at twice its size;
# "xft-scaled-small-cursor" sets Xcursor.size to 21, its size on this screen without Xft.dpi,
# to show what that costs. Every round starts a fresh Xvfb for each configuration, in a random
# order. Writes "RUN FACE LOCALE MAPPED_MS DRAWN_MS" lines to OUT_DIR/xft.txt and the table to
# OUT_DIR/xft-report.md.
#
# bench/xft_bench.sh [BUILD_DIR [OUT_DIR [ROUNDS [BASELINE_REF]]]]
#   ROUNDS: first and later run of each configuration (11); each run lasts its idle 3 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/xft-results}
rounds=${3:-11}
baseline_ref=${4:-main}
source "$root/scripts/packages.sh"
ensure_packages xvfb xfonts-base xfonts-75dpi fonts-dejavu-core x11-xserver-utils python3

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop quillpop_draw_watch
source "$root/bench/bench_lib.sh"
mkdir -p "$out"
build_baseline "$baseline_ref" "$out" 4
results=$out/xft.txt
: >"$results"
dictionary=$root/tests/fixtures/words.dict
declare -A resources=([baseline]='' [core]='' [xft-scaled]='Xft.dpi: 192'
    [xft-scaled-small-cursor]=$'Xft.dpi: 192\nXcursor.size: 21'
    [xft-named]='Quillpop.font: DejaVu Sans:pixelsize=11')

# Nobody owns PRIMARY: the pop-up shows the no-word message.
drawn() {  # PROGRAM LOCALE: "MAPPED_MS DRAWN_MS"
    LC_ALL=$2 "$build/bench/quillpop_draw_watch" "$1" -d "$dictionary" | awk '{ print $1, $2 }'
}

for _ in $(seq "$rounds"); do
    for config in $(printf '%s\n' {baseline,core,xft-scaled,xft-scaled-small-cursor,xft-named}/{C,C.UTF-8} | shuf); do
        face=${config%%/*} locale=${config#*/}
        program=$build/src/main/quillpop
        [ "$face" = baseline ] && program=$baseline_build/src/main/quillpop
        start_bench_xvfb
        if [ -n "${resources[$face]}" ]; then echo "${resources[$face]}" | xrdb -load -; fi
        echo "first $face $locale $(drawn "$program" "$locale")" >>"$results"
        echo "later $face $locale $(drawn "$program" "$locale")" >>"$results"
        kill "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=''
    done
done
echo "uptime $(uptime)" >>"$results"

python3 "$root/bench/xft_report.py" "$results" >"$out/xft-report.md"
cat "$out/xft-report.md"
