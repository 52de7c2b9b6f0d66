#!/usr/bin/env bash
# Builds Debian's FreeDict dictionaries of nine languages without and with their lines for
# inflected forms and spellings, and reports, through quillpop's lookup, how often the words of
# the translated manual pages (of Greek, which has none, the translated message catalogues) get
# the right article; with the time, memory and size of each build.
#
# bench/coverage/run_languages.sh [BUILD_DIR [OUT_FILE [LANGUAGE...]]]
#
# LANGUAGE is the name of the texts' folder (de, fr, es, it, nl, sv, pt, pl, el); all by default.
# With QUILLPOP_DICT_BASELINE naming another quillpop-dict (an earlier version), its build of each
# dictionary is measured first, as "baseline".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
out=${2:-$build/coverage-languages.md}
chosen=("${@:3}")
source "$root/scripts/packages.sh"
ensure_packages libbenchmark-dev python3 time gettext manpages-de manpages-fr manpages-es \
    dict-freedict-deu-eng \
    dict-freedict-fra-eng dict-freedict-spa-eng dict-freedict-ita-eng dict-freedict-nld-eng \
    dict-freedict-swe-eng dict-freedict-por-eng dict-freedict-pol-eng dict-freedict-ell-eng \
    hunspell-de-de hunspell-fr hunspell-es hunspell-it hunspell-nl hunspell-sv hunspell-pt-pt \
    hunspell-pl hunspell-el wngerman wfrench libhunspell-dev pkgconf

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLPOP_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j 4 --target quillpop-dict quillpop_coverage_probe quillpop_hunspell_probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tool=$build/tools/dict/quillpop-dict
# language of the texts, FreeDict database, Hunspell dictionary, the judge's options
languages=("de freedict-deu-eng de_DE --contractions=de" "fr freedict-fra-eng fr_FR --elision=fr"
    "es freedict-spa-eng es_ES --contractions=es"
    "it freedict-ita-eng it_IT --elision=it --contractions=it"
    "nl freedict-nld-eng nl_NL --contractions=nl" "sv freedict-swe-eng sv_SE"
    "pt freedict-por-eng pt_PT --contractions=pt" "pl freedict-pol-eng pl_PL"
    "el freedict-ell-eng el_GR")
# The texts of a language: its manual pages, else its message catalogues written out.
texts_of() {
    if [ -d "/usr/share/man/$1" ]; then
        echo "manual pages in /usr/share/man/$1"
        texts=(/usr/share/man/"$1"/man*/*)
        return
    fi
    echo "message catalogues in /usr/share/locale/$1/LC_MESSAGES"
    mkdir -p "$work/$1"
    texts=()
    for catalogue in /usr/share/locale/"$1"/LC_MESSAGES/*.mo; do
        texts+=("$work/$1/$(basename "$catalogue" .mo).po")
        msgunfmt "$catalogue" >"${texts[-1]}" 2>/dev/null
    done
}
{
    for entry in "${languages[@]}"; do
        read -r pages database hunspell judging <<<"$entry"
        if [ ${#chosen[@]} -gt 0 ] && [[ " ${chosen[*]} " != *" $pages "* ]]; then continue; fi
        index=/usr/share/dictd/$database.index
        echo "## $database, $(texts_of "$pages")"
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
        texts_of "$pages" >/dev/null
        # shellcheck disable=SC2086 # the judge's options are words of their own
        python3 "$root/bench/coverage/languages.py" \
            --probe "$build/bench/coverage/quillpop_coverage_probe" \
            --hunspell-probe "$build/bench/coverage/quillpop_hunspell_probe" \
            --aff "/usr/share/hunspell/$hunspell.aff" --dic "/usr/share/hunspell/$hunspell.dic" \
            $judging "${labels[@]}" "${texts[@]}"
        echo
    done
} >"$out"
echo "Wrote $out" >&2
