#!/usr/bin/env bash
# Builds WordNet with and without its inflection lines, in UTF-8 and in ISO-8859-1, and reports,
# through quillpop's lookup, how often the words of Debian's licence texts and fortune cookies
# get the right article and how tall the pop-up is: as the texts are, and with their apostrophes
# typeset (’), as browsers and editors hand them over (OUT_FILE with -typographic before .md).
#
# bench/coverage/run_coverage.sh [BUILD_DIR [OUT_FILE]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/coverage.md}
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev dict-wn wordnet wordnet-base fortunes python3

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop-dict quillpop_coverage_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for codeset in UTF-8 ISO-8859-1; do
    "$build/tools/dict/quillpop-dict" build --codeset "$codeset" --no-inflections \
        /usr/share/dictd/wn.index -o "$work/before.$codeset"
    "$build/tools/dict/quillpop-dict" build --codeset "$codeset" /usr/share/dictd/wn.index \
        -o "$work/after.$codeset"
done
# The fortune files without an extension are the texts; .dat are their indexes, .u8 copies.
texts=(/usr/share/common-licenses/*)
for file in /usr/share/games/fortunes/*; do
    [ -f "$file" ] && [[ $(basename "$file") != *.* ]] && texts+=("$file")
done
dictionaries=(
    --dictionary "WordNet without inflection lines=$work/before.UTF-8"
    --dictionary "WordNet with inflection lines=$work/after.UTF-8"
    --dictionary "ISO-8859-1 without inflection lines=$work/before.ISO-8859-1=ISO-8859-1"
    --dictionary "ISO-8859-1 with inflection lines=$work/after.ISO-8859-1=ISO-8859-1"
)
probe=(--probe "$build/bench/coverage/quillpop_coverage_probe")
python3 "$root/bench/coverage/coverage.py" "${probe[@]}" "${dictionaries[@]}" "${texts[@]}" >"$out"
python3 "$root/bench/coverage/coverage.py" "${probe[@]}" "${dictionaries[@]}" --typographic \
    "${texts[@]}" >"${out%.md}-typographic.md"
ls -l "$work" >&2
echo "Wrote $out and ${out%.md}-typographic.md" >&2
