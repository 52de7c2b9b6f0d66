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
    echo "startup_bench: no '$2' in $1" >&2
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for_file_line "$work/display" '[0-9]'
export DISPLAY=:$(head -n1 "$work/display")

start_owner() {  # TEXT
    "$owner_program" --text "$1" >"$work/owner.log" 2>&1 &
    owner_pid=$!
    wait_for_file_line "$work/owner.log" '^ready'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The line as the pop-up shows it: control bytes turned into spaces.
shown_line=$(awk -F'\t' -v w="$word" '$1 == w { print; exit }' "$dictionary" | tr '\000-\037\177' ' ')
: >"$out"
for locale in C C.UTF-8; do
    for case in no-word word; do
        stop_owner
        floor_arguments=()
        if [ "$case" = word ]; then
            start_owner "$word"
            floor_arguments=("$shown_line " "${#word}")
        fi
        : >"$work/quillpop.ms"
        : >"$work/floor.ms"
        for _ in $(seq "$runs"); do
            LC_ALL=$locale "$watch" "$quillpop" -d "$dictionary" >>"$work/quillpop.ms"
            LC_ALL=$locale "$watch" "$floor" "${floor_arguments[@]}" >>"$work/floor.ms"
        done
        echo "startup/$locale/$case/quillpop_ms $(median <"$work/quillpop.ms")" >>"$out"
        echo "startup/$locale/$case/floor_ms $(median <"$work/floor.ms")" >>"$out"
        echo "startup/$locale/$case/runs $(wc -l <"$work/quillpop.ms")" >>"$out"
    done
done

IFS='|' read -r -a words <<<"$large_words"
for large_word in "${words[@]}"; do
    stop_owner
    start_owner "$large_word"
    LC_ALL=C /usr/bin/time -v "$quillpop" -d "$large" 2>"$work/time.log" || true
    echo "rss/large/$large_word/kb $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log")" >>"$out"
done
stop_owner
# The floor client waits for ever; time reports the largest of its children, timeout's child.
LC_ALL=C /usr/bin/time -v timeout 1 "$floor" 2>"$work/time.log" || true
echo "rss/floor/no-word/kb $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.log")" >>"$out"
