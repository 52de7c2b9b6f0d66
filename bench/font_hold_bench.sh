#!/usr/bin/env bash
# The start-up with the font set's fonts held in the server, against the C locale and against a
# baseline built from BASELINE_REF (default main), on one private Xvfb that stays up between
# runs; writes "key value..." lines to OUT_DIR/font-hold.txt and the tables to
# OUT_DIR/font-hold-report.md. With the defaults it takes about thirteen minutes.
#
# bench/font_hold_bench.sh [BUILD_DIR [OUT_DIR [RUNS [BASELINE_REF]]]]
#   RUNS: exec-to-mapped runs of each configuration (51); the drawing and exit timings take a third as
#   many, the bursts of 200 pop-ups 3 of each kind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/font-hold-results}
runs=${3:-51}
baseline_ref=${4:-main}
source "$root/scripts/packages.sh"
ensure_packages xvfb xfonts-base xfonts-75dpi x11-utils x11-xserver-utils python3
jobs=4

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target quillpop quillpop_selection_owner \
    quillpop_startup_watch quillpop_exit_watch quillpop_burst_watch quillpop_draw_watch
source "$root/bench/bench_lib.sh"
mkdir -p "$out"
build_baseline "$baseline_ref" "$out" "$jobs"

start_bench_xvfb
declare -A program=([branch]=$build/src/main/quillpop [baseline]=$baseline_build/src/main/quillpop)
dictionary=$root/tests/fixtures/words.dict
results=$out/font-hold.txt
: >"$results"
note() { echo "$*" >>"$results"; }

# The release command of the README: every holder killed, every mark removed.
release() {
    xprop -root | awk '/^_QUILLPOP_FONTS_/ { sub(/\(.*/, "", $1); print $1, $NF }' |
        while read -r mark window; do xkill -id "$window" >/dev/null; xprop -root -remove "$mark"; done
}
# One run of the branch in each font set's locale, side by side, to its idle exit: it holds.
hold() {
    LC_ALL=C.UTF-8 "${program[branch]}" -d "$dictionary" &
    local utf8_run=$!
    LC_ALL=C "${program[branch]}" -d "$dictionary"
    wait "$utf8_run"
}
marks() { xprop -root | grep -c '^_QUILLPOP_FONTS_' || true; }
server_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$xvfb_pid/status"; }
# "TREE/LOCALE" in a random order.
shuffled() { printf '%s\n' "$@" | shuf; }
mapped() {  # TREE LOCALE: milliseconds from exec to the pop-up mapped (nobody owns PRIMARY)
    LC_ALL=$2 "$build/bench/quillpop_startup_watch" "${program[$1]}" -d "$dictionary"
}

# The server's memory: fresh, with the UTF-8 set held, with both sets, after the release.
note "memory fresh $(server_kib)"
LC_ALL=C.UTF-8 "${program[branch]}" -d "$dictionary"
note "memory utf8-held $(server_kib)"
LC_ALL=C "${program[branch]}" -d "$dictionary"
note "memory both-held $(server_kib)"
release
note "memory released $(server_kib)"

# Exec to mapped. Later runs: the sets held. First runs of a session: released before them.
locales=(C C.UTF-8 en_US.UTF-8)
hold
for _ in $(seq "$runs"); do
    for locale in $(shuffled "${locales[@]}"); do
        note "later branch $locale $(mapped branch "$locale")"
    done
    release
    for config in $(shuffled "${locales[@]/#/branch/}" "${locales[@]/#/baseline/}"); do
        note "first ${config%%/*} ${config#*/} $(mapped "${config%%/*}" "${config#*/}")"
    done
    hold
done

# Exec to the pop-up's last drawing (what the user sees), later runs: the sets held.
for _ in $(seq $(((runs + 2) / 3))); do
    for locale in $(shuffled "${locales[@]}"); do
        note "drawn $locale $(LC_ALL=$locale "$build/bench/quillpop_draw_watch" "${program[branch]}" -d "$dictionary")"
    done
done

# The end of a run: mapped, gone and ended, from exec. The first run holds; a later one finds
# the set held; the baseline never holds.
for _ in $(seq $(((runs + 2) / 3))); do
    release
    for config in branch-first branch-later baseline; do
        tree=${config%%-*}
        note "exit $config $(LC_ALL=C.UTF-8 "$build/bench/quillpop_exit_watch" "${program[$tree]}" -d "$dictionary")"
    done
done

# 200 pop-ups started at once in C.UTF-8: shown, milliseconds until all have ended, failures,
# and the marks afterwards.
for _ in 1 2 3; do
    for config in baseline branch-first branch-later; do
        tree=${config%%-*}
        [ "$config" = branch-later ] || release
        burst=$(LC_ALL=C.UTF-8 "$build/bench/quillpop_burst_watch" 200 "${program[$tree]}" -d "$dictionary")
        note "burst $config $burst $(marks)"
    done
done

# The first run of a session with the alias directory of tools/session/quillpop-font-aliases
# first in the font path, and without it; nothing is held.
release
XDG_DATA_HOME=$work/data "$root/tools/session/quillpop-font-aliases" >/dev/null
for _ in $(seq $(((runs + 1) / 2))); do
    for config in $(shuffled plain aliases); do
        [ "$config" = plain ] || { xset +fp "$work/data/quillpop/fonts"; xset fp rehash; }
        note "alias $config $(mapped branch C.UTF-8)"
        [ "$config" = plain ] || { xset -fp "$work/data/quillpop/fonts"; xset fp rehash; }
    done
done
note "uptime $(uptime)"

python3 "$root/bench/font_hold_report.py" "$results" >"$out/font-hold-report.md"
cat "$out/font-hold-report.md"
