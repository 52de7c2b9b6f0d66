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
owner_program=$build/tests/e2e/quillpop_selection_owner

work=$(mktemp -d)
xvfb_pid='' owner_pid=''
stop_owner() {
    if [ -n "$owner_pid" ]; then kill "$owner_pid" 2>/dev/null || true; wait "$owner_pid" 2>/dev/null || true; fi
    owner_pid=''
}
finish() {
    stop_owner
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap finish EXIT

wait_for_file_line() {  # FILE PATTERN
    for _ in $(seq 200); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "retry_bench: no '$2' in $1" >&2
    return 1
}

# -noreset: between two runs no client is left, and a reset would refuse the next one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for_file_line "$work/display" '[0-9]'
export DISPLAY=:$(head -n1 "$work/display")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# "toolkit" answers UTF8_STRING at once; "answer" offers STRING only, so quillpop asks twice.
for mode in toolkit answer; do : >"$work/$mode.ms"; done
for _ in $(seq "$runs"); do
    for mode in toolkit answer; do
        "$owner_program" --mode "$mode" --text "$word" >"$work/owner.log" 2>&1 &
        owner_pid=$!
        wait_for_file_line "$work/owner.log" '^ready'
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
