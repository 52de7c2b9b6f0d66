# shellcheck shell=bash
# A private X server and the wait for a helper's line; sourced by the scripts and the benchmarks.

# Waits up to ten seconds for a line matching PATTERN in FILE.
wait_for_line() {  # PATTERN FILE
    for _ in $(seq 100); do
        grep -q "$1" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a display it picks itself, reachable only here, with its log in FOLDER; sets
# xvfb_pid for the caller to end and exports DISPLAY. Further arguments go to Xvfb.
start_xvfb() {  # FOLDER [XVFB_ARGUMENT...]
    local folder=$1
    shift
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    if ! wait_for_line '^[0-9]' "$folder/display"; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=''
        echo "$(basename "$0"): Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=":$(head -n 1 "$folder/display")"
    export DISPLAY
}
