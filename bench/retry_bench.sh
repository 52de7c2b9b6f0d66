#!/usr/bin/env bash
# The cost of the STRING request that follows a refused UTF8_STRING: milliseconds from exec to
# the pop-up mapped, on a private Xvfb, with an owner that answers UTF8_STRING (as GTK does) and
# with one that offers STRING only, runs alternating; medians, their difference and ratio.
#
# bench/retry_bench.sh BUILD_DIR DICTIONARY WORD RUNS [LOCALE]
set -euo pipefail
build=$1 dictionary=$2 word=$3 runs=$4 locale=${5:-C.UTF-8}
quillpop=$build/src/main/quillpop
watch=$build/bench/quillpop_startup_watch

# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

start_bench_xvfb

# "toolkit" answers UTF8_STRING at once; "answer" offers STRING only, so quillpop asks twice.
for mode in toolkit answer; do : >"$work/$mode.ms"; done
for _ in $(seq "$runs"); do
    for mode in toolkit answer; do
        start_owner --mode "$mode" --text "$word"
        LC_ALL=$locale "$watch" "$quillpop" -d "$dictionary" >>"$work/$mode.ms"
        stop_owner
    done
done
answered=$(median <"$work/toolkit.ms")
refused=$(median <"$work/answer.ms")
echo "retry/$locale/utf8_answered_ms $answered"
echo "retry/$locale/utf8_refused_ms $refused"
echo "retry/$locale/difference_ms $(awk -v a="$answered" -v r="$refused" 'BEGIN { printf "%.3f", r - a }')"
echo "retry/$locale/ratio $(awk -v a="$answered" -v r="$refused" 'BEGIN { printf "%.3f", r / a }')"
echo "retry/$locale/runs $(wc -l <"$work/answer.ms")"
