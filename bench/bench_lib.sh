# shellcheck shell=bash
# Sourced by the benchmark scripts once they have set build: a scratch folder, work, removed at
# the end with whatever was started; a private Xvfb; a selection owner; the median.
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
: "${build:?set by the benchmark before it sources bench_lib.sh}"
bench_repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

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

# The screen every benchmark measures on. -noreset: between two runs no client may be left, and
# a reset would refuse the next one.
start_bench_xvfb() {
    start_xvfb "$work" -noreset -screen 0 1280x1024x24
}

# The test tree's selection owner, with these arguments, once it owns the selection.
start_owner() {  # OWNER_ARGUMENT...
    "$build/tests/e2e/quillpop_selection_owner" "$@" >"$work/owner.log" 2>&1 &
    owner_pid=$!
    if ! wait_for_line '^ready' "$work/owner.log"; then
        echo "$(basename "$0"): the selection owner is not ready: $(cat "$work/owner.log")" >&2
        return 1
    fi
}

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The tree of a baseline commit, fresh in FOLDER, for the benchmarks that measure against it.
unpack_baseline() {  # REF FOLDER
    rm -rf "$2"
    mkdir -p "$2"
    git -C "$bench_repository" archive "$1" | tar -x -C "$2"
}

# quillpop built in Release from the tree of a baseline commit, in OUT/baseline-build; sets
# baseline_build.
build_baseline() {  # REF OUT JOBS
    unpack_baseline "$1" "$2/baseline-source"
    baseline_build=$2/baseline-build
    cmake -S "$2/baseline-source" -B "$baseline_build" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$baseline_build" -j "$3" --target quillpop
}
