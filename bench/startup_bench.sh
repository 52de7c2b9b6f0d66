#!/usr/bin/env bash
# Start-up benchmark on a private Xvfb: milliseconds from exec to the pop-up mapped, for quillpop
# and for the floor client that makes the same X requests without a lookup, runs alternating, in
# LC_ALL=C and C.UTF-8, for the no-word message (nobody owns PRIMARY) and for a word.
# Then the peak resident memory of quillpop for lookups in a large dictionary.
#
# bench/startup_bench.sh BUILD_DIR DICTIONARY WORD LARGE_DICTIONARY LARGE_WORDS RUNS OUT_FILE
# LARGE_WORDS is a list of words separated by '|'. Writes "name value" lines to OUT_FILE.
set -euo pipefail
build=$1 dictionary=$2 word=$3 large=$4 large_words=$5 runs=$6 out=$7
quillpop=$build/src/main/quillpop
floor=$build/bench/quillpop_floor_client
watch=$build/bench/quillpop_startup_watch

# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"

start_bench_xvfb

# The line as the pop-up shows it: control bytes turned into spaces.
shown_line=$(awk -F'\t' -v w="$word" '$1 == w { print; exit }' "$dictionary" | tr '\000-\037\177' ' ')
: >"$out"
for locale in C C.UTF-8; do
    for case in no-word word; do
        stop_owner
        floor_arguments=()
        if [ "$case" = word ]; then
            start_owner --text "$word"
            floor_arguments=("$shown_line " "${#word}")
        fi
        : >"$work/quillpop.ms"
        : >"$work/floor.ms"
        for _ in $(seq "$runs"); do
            LC_ALL=$locale "$watch" "$quillpop" -d "$dictionary" >>"$work/quillpop.ms"
            LC_ALL=$locale "$watch" "$floor" "${floor_arguments[@]}" >>"$work/floor.ms"
        done
        {
            echo "startup/$locale/$case/quillpop_ms $(median <"$work/quillpop.ms")"
            echo "startup/$locale/$case/floor_ms $(median <"$work/floor.ms")"
            echo "startup/$locale/$case/runs $(wc -l <"$work/quillpop.ms")"
        } >>"$out"
    done
done

IFS='|' read -r -a words <<<"$large_words"
for large_word in "${words[@]}"; do
    stop_owner
    start_owner --text "$large_word"
    LC_ALL=C /usr/bin/time -v "$quillpop" -d "$large" 2>"$work/time.log" || true
    echo "rss/large/$large_word/kb $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log")" >>"$out"
done
stop_owner
# The floor client waits for ever; time reports the largest of its children, timeout's child.
LC_ALL=C /usr/bin/time -v timeout 1 "$floor" 2>"$work/time.log" || true
echo "rss/floor/no-word/kb $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log")" >>"$out"
