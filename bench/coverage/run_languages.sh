#!/usr/bin/env bash
# Builds Debian's FreeDict German, French and Spanish dictionaries without and with their lines
# for inflected forms and spellings, and reports, through quillpop's lookup, how often the words
# of the translated manual pages get the right article; with the time, memory and size of each
# build.
#
# bench/coverage/run_languages.sh [BUILD_DIR [OUT_FILE]]
#
# With QUILLPOP_DICT_BASELINE naming another quillpop-dict (an earlier version), its build of each
# dictionary is measured first, as "baseline".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/coverage-languages.md}
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev python3 time manpages-de manpages-fr manpages-es \
    dict-freedict-deu-eng dict-freedict-fra-eng dict-freedict-spa-eng hunspell-de-de hunspell-fr \
    hunspell-es wngerman wfrench hunspell-tools libhunspell-dev pkgconf

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop-dict quillpop_coverage_probe quillpop_hunspell_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool=$build/tools/dict/quillpop-dict
# language of the manual pages, FreeDict database, Hunspell dictionary, the judge's option
languages=("de freedict-deu-eng de_DE --contractions=de" "fr freedict-fra-eng fr_FR --elision"
    "es freedict-spa-eng es_ES --contractions=es")
{
    for entry in "${languages[@]}"; do
        read -r pages database hunspell judging <<<"$entry"
        index=/usr/share/dictd/$database.index
        echo "## $database, manual pages in /usr/share/man/$pages"
        echo
        echo "| build (before: --no-inflections) | lines | bytes | seconds | peak memory (MB) |"
        echo "|---|---|---|---|---|"
        kinds=(before after)
        labels=()
        [ -n "${QUILLPOP_DICT_BASELINE:-}" ] && kinds=(baseline before after)
        for build_kind in "${kinds[@]}"; do
            builder=$tool
            options=()
            [ "$build_kind" = baseline ] && builder=$QUILLPOP_DICT_BASELINE
            [ "$build_kind" = before ] && options=(--no-inflections)
            dictionary=$work/$database.$build_kind
            labels+=(--dictionary "$build_kind=$dictionary")
            /usr/bin/time -f "%e %M" -o "$work/time" "$builder" build "${options[@]}" "$index" \
                -o "$dictionary" 2>/dev/null
            read -r seconds kilobytes <"$work/time"
            echo "| $build_kind | $(wc -l <"$dictionary") | $(stat -c %s "$dictionary") |" \
                "$seconds | $((kilobytes / 1024)) |"
        done
        echo
        python3 "$root/bench/coverage/languages.py" \
            --probe "$build/bench/coverage/quillpop_coverage_probe" \
            --hunspell-probe "$build/bench/coverage/quillpop_hunspell_probe" \
            --aff "/usr/share/hunspell/$hunspell.aff" --dic "/usr/share/hunspell/$hunspell.dic" \
            "$judging" \
            "${labels[@]}" /usr/share/man/"$pages"/man*/*
        echo
    done
} >"$out"
echo "Wrote $out" >&2
