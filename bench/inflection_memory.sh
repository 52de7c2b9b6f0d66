#!/usr/bin/env bash
# Peak resident memory and time of `quillpop-dict build --inflections` on generated glossaries
# whose articles mark no part of speech, so that every headword takes the forms of every part:
# two builds of the tool, their runs alternating, medians.
#
# bench/inflection_memory.sh BASE_TOOL TOOL [RUNS [MEGABYTES...]]
set -euo pipefail
declare -A tools=([base]=$1 [tool]=$2)
runs=${3:-3}
sizes=("${@:4}")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 30)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random lower-case words: a headword, a tab and two to six words on each line.
make_glossary() {
    python3 - "$1" >"$2" <<'PY'
import random, sys
size = int(sys.argv[1]) * 1000000
random.seed(size)
def word():
    return "".join(random.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(random.randint(3, 10)))
written = 0
while written < size:
    line = word() + "\t" + " ".join(word() for _ in range(random.randint(2, 6))) + "\n"
    sys.stdout.write(line)
    written += len(line)
PY
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| glossary | tool | runs | time (s) | peak resident memory (MB) | memory / glossary |"
echo "|---|---|---|---|---|---|"
for megabytes in "${sizes[@]}"; do
    glossary=$work/g$megabytes.txt
    make_glossary "$megabytes" "$glossary"
    for ((run = 0; run < runs; run++)); do
        for which in base tool; do
            /usr/bin/time -f "%e %M" -a -o "$work/$which.$megabytes" "${tools[$which]}" build \
                --inflections "$glossary" -o "$work/$which.dict" 2>/dev/null
        done
    done
    cmp -s "$work/base.dict" "$work/tool.dict" || echo "the two tools wrote different files" >&2
    for which in base tool; do
        seconds=$(cut -d' ' -f1 "$work/$which.$megabytes" | median)
        kilobytes=$(cut -d' ' -f2 "$work/$which.$megabytes" | median)
        echo "| $megabytes MB | $which | $runs | $seconds | $((kilobytes / 1000)) |" \
            "$(awk -v k="$kilobytes" -v m="$megabytes" 'BEGIN { printf "%.1fx", k / 1000 / m }') |"
    done
done
