#!/usr/bin/env python3
"""How often quillpop shows the right article for the words of text in another language.

languages.py --probe PROBE --hunspell-probe JUDGE --aff AFF --dic DIC [--elision fr|it]
             [--contractions de|es|it|pt|nl] --dictionary LABEL=FILE [--dictionary LABEL=FILE]
             TEXT...

The texts are manual pages (roff, plain or gzip): the lines of requests go, the escapes are
taken out. They are cut into words as coverage.py cuts English text, with punctuation removed.
Only the words that Hunspell accepts (JUDGE, built from bench/coverage/hunspell_probe.cpp) are
counted. Every distinct word is looked up with quillpop's own chain of forms and scan (PROBE
--in-memory). The first article shown is right when its headword, or the first lemma of an
inflection line, is the word itself or one of its Hunspell stems, case minded: a capitalised
word may also be its lower-case spelling and that one's stems (an all-caps SS also ß), with
--elision a French or Italian elided word (l'option, dell'opzione) the word after the
apostrophe, and with --contractions a contraction of a preposition and an article (del, im) each
word it joins. A text is a manual page or, when its name ends in .po, the translations (msgstr)
of a message catalogue. The ceiling is the share of tokens that one of the headwords of the
first dictionary would serve right: that of every article, whatever line leads to it.
"""
import argparse
import collections
import concurrent.futures
import gzip
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from coverage import WORD, WORKERS, percent, probe  # noqa: E402

ELIDED = {"fr": re.compile(r"^(?:[lLdDnNjJsScCmMtT]|[qQ][uU])['\u2019](.+)$"),
          "it": re.compile(r"^[^\W\d_]+['\u2019](.+)$")}
# Each is the preposition and the article (named by its nominative) that it joins.
CONTRACTIONS = {
    "de": {"am": ("an", "der"), "ans": ("an", "das"), "beim": ("bei", "der"), "im": ("in", "der"),
           "ins": ("in", "das"), "vom": ("von", "der"), "zum": ("zu", "der"), "zur": ("zu", "der")},
    "es": {"al": ("a", "el"), "del": ("de", "el")},
    "it": {**{w: ("di", "il") for w in ("del", "dello", "della", "dei", "degli", "delle")},
           **{w: ("a", "il") for w in ("al", "allo", "alla", "ai", "agli", "alle")},
           **{w: ("da", "il") for w in ("dal", "dallo", "dalla", "dai", "dagli", "dalle")},
           **{w: ("in", "il") for w in ("nel", "nello", "nella", "nei", "negli", "nelle")},
           **{w: ("su", "il") for w in ("sul", "sullo", "sulla", "sui", "sugli", "sulle")},
           "col": ("con", "il"), "coi": ("con", "il")},
    "pt": {**{w: ("de", "o") for w in ("do", "da", "dos", "das")},
           **{w: ("em", "o") for w in ("no", "na", "nos", "nas")},
           **{w: ("a", "o") for w in ("ao", "aos", "à", "às")},
           **{w: ("por", "o") for w in ("pelo", "pela", "pelos", "pelas")},
           "num": ("em", "um"), "numa": ("em", "um"), "dum": ("de", "um"), "duma": ("de", "um"),
           "deste": ("de", "este"), "desta": ("de", "este"), "neste": ("em", "este"),
           "nesta": ("em", "este"), "desse": ("de", "esse"), "dessa": ("de", "esse"),
           "nesse": ("em", "esse"), "nessa": ("em", "esse"), "dele": ("de", "ele"),
           "dela": ("de", "ele"), "nele": ("em", "ele"), "nela": ("em", "ele")},
    "nl": {"'t": ("het",), "'s": ("des",), "m'n": ("mijn",), "z'n": ("zijn",)},
}
APOSTROPHE_ESCAPES = ("\\(aq", "\\(cq", "\\'", "\\[aq]", "\\[cq]")
FONT = re.compile(r"\\f(?:\[[^]]*\]|\(..|.)")  # inside a word as often as between words
ESCAPE = re.compile(r"\\(?:f(?:\[[^]]*\]|\(..|.)|\(..|\[[^]]*\]|s[-+]?\d|[*n](?:\(..|\[[^]]*\]|.)|.)")


def catalogue_text(path):
    """The translations of a catalogue that msgunfmt wrote out."""
    kept = []
    in_translation = False
    with open(path, encoding="utf-8", errors="replace") as file:
        for line in file:
            if line.startswith("msgstr"):
                in_translation = True
            elif not line.startswith('"'):
                in_translation = False
            if in_translation:
                kept.append(line.partition('"')[2].rpartition('"')[0].replace("\\n", " "))
    return "\n".join(kept)


def manual_text(path):
    if path.endswith(".po"):
        return catalogue_text(path)
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as file:
        lines = file.read().splitlines()
    kept = []
    for line in lines:
        if line.startswith((".", "'")):
            # The text of a font or heading request is text too.
            request, _, rest = line.partition(" ")
            if request in (".B", ".I", ".SH", ".SS", ".BR", ".IR", ".BI", ".IB", ".RB", ".RI", ".TP"):
                kept.append(rest.replace('"', " "))
            continue
        kept.append(line)
    text = "\n".join(kept)
    for escape in APOSTROPHE_ESCAPES:
        text = text.replace(escape, "'")
    return ESCAPE.sub(" ", FONT.sub("", text.replace("\\&", "")))


def judge(judge_path, aff, dic, words):
    words = sorted(words)
    data = "".join(w + "\n" for w in words).encode()
    out = subprocess.run([judge_path, aff, dic], input=data, capture_output=True,
                         check=True).stdout.decode("utf-8", "replace").split("\n")
    verdicts = {}
    for word, line in zip(words, out):
        accepted, _, stems = line.partition("\t")
        verdicts[word] = (accepted == "1", {s for s in stems.split(",") if s})
    return verdicts


def variants(word, elision, contractions):
    """The spellings whose stems also count as right: lower-cased first letter, elided word, the
    words of a contraction."""
    found = [word]
    match = ELIDED[elision].match(word) if elision else None
    if match:
        found.append(match.group(1))
    for spelling in list(found):
        if spelling[:1].isupper():
            found.append(spelling[:1].lower() + spelling[1:])
        if spelling.isupper() and len(spelling) > 1:
            # Capitals write ß as SS (GROSSBUCHSTABE); Hunspell tells which spelling is a word.
            for raised in {spelling, spelling.replace("SS", "ß")}:
                found.append(raised[:1] + raised[1:].lower())
                found.append(raised.lower())
    for spelling in list(found):
        found.extend(contractions.get(spelling, ()))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for option in ("--probe", "--hunspell-probe", "--aff", "--dic"):
        parser.add_argument(option, required=True)
    parser.add_argument("--elision", choices=sorted(ELIDED))
    parser.add_argument("--contractions", choices=sorted(CONTRACTIONS))
    parser.add_argument("--dictionary", action="append", required=True, help="LABEL=FILE")
    parser.add_argument("texts", nargs="+")
    arguments = parser.parse_args()
    dictionaries = [d.split("=", 1) for d in arguments.dictionary]

    tokens = collections.Counter()
    for path in arguments.texts:
        tokens.update(m.group(0) for m in WORD.finditer(manual_text(path)))
    contractions = CONTRACTIONS.get(arguments.contractions, {})
    spellings = {w: variants(w, arguments.elision, contractions) for w in tokens}
    asked = sorted({s for found in spellings.values() for s in found})
    chunks = [asked[i::WORKERS] for i in range(WORKERS)]
    hunspell = {}
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for part in pool.map(lambda c: judge(arguments.hunspell_probe, arguments.aff,
                                             arguments.dic, c), chunks):
            hunspell.update(part)
    # Numbers are no words, though Hunspell accepts them.
    accepted = {w for w in tokens if hunspell[w][0] and not w.isdigit()}
    right_heads = {}
    for word in accepted:
        heads = set()
        for spelling in spellings[word]:
            if hunspell[spelling][0] or spelling == word:
                heads.add(spelling)
                heads |= hunspell[spelling][1]
        right_heads[word] = heads

    total = sum(count for word, count in tokens.items() if not word.isdigit())
    counted = sum(tokens[w] for w in accepted)
    print(f"Texts: {len(arguments.texts)} files, {total} words, {counted} that Hunspell"
          f" accepts ({len(accepted)} distinct).\n")
    with open(dictionaries[0][1], encoding="utf-8", errors="replace") as file:
        headwords = {line.partition("\t")[0] for line in file}
    ceiling = sum(tokens[w] for w in accepted if right_heads[w] & headwords)
    print(f"Ceiling (a headword of the source is right): {percent(ceiling, counted)}.\n")
    print("| dictionary | right article first | another word's article | nothing found |")
    print("|---|---|---|---|")
    wrong_examples = {}
    for label, path in dictionaries:
        shown = probe(arguments.probe, path, "UTF-8", accepted, in_memory=True)
        c = collections.Counter()
        examples = []
        for word in accepted:
            head, named, _ = shown[word]
            first = named[0] if named else head
            result = "nothing" if not head else "right" if first in right_heads[word] else "wrong"
            c[result] += tokens[word]
            if result != "right":
                examples.append((tokens[word], word, first or "nothing"))
        wrong_examples[label] = sorted(examples, reverse=True)[:12]
        print(f"| {label} | {percent(c['right'], counted)} | {percent(c['wrong'], counted)} |"
              f" {percent(c['nothing'], counted)} |")
    for label, examples in wrong_examples.items():
        listed = ", ".join(f"{w} → {h} ({n})" for n, w, h in examples)
        print(f"\nMost frequent words not right in {label}: {listed}")


if __name__ == "__main__":
    main()
