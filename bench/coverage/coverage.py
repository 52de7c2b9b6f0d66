#!/usr/bin/env python3
"""How often quillpop shows the right article for the words of real text.

coverage.py --probe PROBE --dictionary LABEL=FILE[=CODESET] [--dictionary ...] TEXT...

Each text is cut into the words a double-click selects (see TOKEN RULE). Every distinct selection
is looked up with quillpop's own lookup (PROBE, built from bench/coverage/coverage_probe.cpp) in
each dictionary, and judged against WordNet's morphology: the `wn` program of Debian's wordnet
package, which reads the exception lists, gives the lemmas of a word. The first article shown is
right when its headword is one of them, or when it is an inflection line whose first lemma is
one of them. Words that `wn` does not know (mostly function words such as "the" and "of") are
counted apart. A possessive ('s) is judged by its stem, a contraction by the verb it holds.

A dictionary in another codeset than UTF-8 (ISO-8859-1) gets the selections converted to that
codeset by the probe, as quillpop converts them to the locale's, and is looked up in a locale of
that codeset. --typographic spells the apostrophe between two letters as typeset text and
browsers do (’), to measure text as they hand it over.

Prints Markdown tables: token-weighted and by distinct word, with punctuation removed and kept,
with the mean height of the pop-up in rows of 130 characters and the share taller than 37 rows
(half a 1080-pixel screen);
the causes of wrong and missing articles; the words whose article was right in the first
dictionary and is wrong in a later one.

TOKEN RULE: a word is a maximal run of letters and digits, where one apostrophe (' or U+2019)
between two letters joins the runs, as GTK's double-click takes "don't" whole; hyphens and all
other punctuation end a word. "Punctuation kept" adds the punctuation that follows the word up to
the next blank, letter or digit, as a terminal whose word characters include punctuation selects
it ("word," "word)." ...).
"""
import argparse
import collections
import concurrent.futures
import glob
import os
import re
import subprocess
import sys

WORKERS = 4
EXCEPTION_LISTS = "/usr/share/wordnet/*.exc"
APOSTROPHES = "'\u2019"
# Contractions and the verb each holds, after Wikipedia's "List of English contractions". 'd is
# would or had, and WordNet lacks would, so had (have) is the lemma. None: a modal verb that
# WordNet lacks (would, shall, could, should) or holds only as another part (must, might).
CONTRACTION_VERBS = {"'re": "be", "'ve": "have", "'m": "be", "'ll": "will", "'d": "have"}
NOT_VERBS = {"ain't": "be", "aren't": "be", "isn't": "be", "wasn't": "be", "weren't": "be",
             "don't": "do", "doesn't": "do", "didn't": "do", "hasn't": "have", "haven't": "have",
             "hadn't": "have", "needn't": "need", "can't": "can", "won't": "will",
             "couldn't": None, "shouldn't": None, "wouldn't": None, "mustn't": None,
             "shan't": None, "mightn't": None}
TALL_ROWS = 37
BE_WORDS = {"it's", "he's", "she's", "that's", "there's", "here's", "what's", "where's", "who's",
            "how's"}
TRIMMED = ".,:;"  # besides blanks, all that the lookup trims from a selection
PUNCTUATION = "!\"#$%&'()*+-/<=>?@[\\]^_`{|}~\u2019\u201d"
WORD = re.compile(r"[^\W_]+(?:['\u2019][^\W\d_]+)*")
TYPESET_APOSTROPHE = re.compile(r"(?<=[^\W\d_])'(?=[^\W\d_])")


def words(text, keep_punctuation):
    for match in WORD.finditer(text):
        word = match.group(0)
        if keep_punctuation:
            end = match.end()
            while end < len(text) and not text[end].isspace() and not text[end].isalnum():
                end += 1
            word = text[match.start():end]
        yield word


def normal(word):
    return word.lower().replace("\u2019", "'")


def contraction(word):
    """(True, the verb or None) for a contraction, else (False, None)."""
    if word in NOT_VERBS:
        return True, NOT_VERBS[word]
    if word in BE_WORDS:
        return True, "be"
    if word == "let's":
        return True, "let"
    for ending, verb in CONTRACTION_VERBS.items():
        if word.endswith(ending) and len(word) > len(ending):
            return True, verb
    return False, None


def wn_lemmas(word):
    result = subprocess.run(["wn", word], capture_output=True, text=True, errors="replace")
    lemmas = set()
    for line in result.stdout.splitlines():
        if line.startswith("Information available for "):
            lemmas.add(line.split(" ", 4)[4].strip().replace("_", " ").lower())
    return word, lemmas


def judge_word(word):
    """The base word that wn is asked about, and how the word relates to it."""
    base = normal(word)
    is_contraction, verb = contraction(base)
    if is_contraction:
        return verb or base, "contraction", verb
    if base.endswith("'s") and len(base) > 2:
        return base[:-2], "possessive", None
    if base.endswith("s'") and len(base) > 2:
        return base[:-1], "possessive", None
    return base, None, None


def probe(probe_path, dictionary, codeset, selections, in_memory=False):
    """In memory, one probe holds the dictionary's lines; else four read the file."""
    selections = sorted(selections)
    workers = 1 if in_memory else WORKERS
    chunks = [selections[i::workers] for i in range(workers)]
    command = [probe_path] + (["--in-memory"] if in_memory else []) + [dictionary, codeset]

    def run(chunk):
        data = "".join(s + "\n" for s in chunk).encode("utf-8")
        out = subprocess.run(command, input=data, capture_output=True,
                             check=True).stdout.decode(codeset, "replace").split("\n")
        return zip(chunk, out)

    shown = {}
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for pairs in pool.map(run, chunks):
            for selection, line in pairs:
                head, _, rest = line.partition("\t")
                lemmas, _, rows = rest.partition("\t")
                shown[selection] = (head, [l for l in lemmas.split(",") if l], int(rows or 0))
    return shown


def read_exceptions():
    irregular = set()
    for path in glob.glob(EXCEPTION_LISTS):
        with open(path) as file:
            for line in file:
                fields = line.split()
                irregular.update((fields[0], lemma) for lemma in fields[1:])
    return irregular


def cause(selection, lemmas, kind, irregular):
    word = normal(next(WORD.finditer(selection)).group(0))
    if selection.rstrip(TRIMMED) != selection.rstrip(TRIMMED + PUNCTUATION):
        return "punctuation the lookup does not trim"
    if kind:
        return kind
    for lemma in sorted(lemmas):
        if (word, lemma) in irregular:
            return "irregular form"
    if word in lemmas:
        return "the word is a lemma"
    for lemma in sorted(lemmas):
        if lemma.endswith("man") and word == lemma[:-3] + "men":
            return "-men plural"
        if lemma.endswith("y") and word.startswith(lemma[:-1] + "i"):
            return "y turned into i"
        if lemma.endswith("e") and word.startswith(lemma[:-1]) and word != lemma:
            return "a final e the ending took"
        if len(lemma) > 1 and word.startswith(lemma + lemma[-1]):
            return "a doubled consonant"
    return "other"


def verdict(shown, lemmas):
    head, named, _ = shown
    if not head:
        return "nothing"
    first = named[0] if named else head
    return "right" if first in lemmas else "wrong"


def percent(part, whole):
    return f"{100.0 * part / whole:.2f} %" if whole else "-"


def print_causes(label, keep, tokens, verdicts, results, lemmas_of, irregular):
    print(f"\nCauses in {label}, punctuation {'kept' if keep else 'removed'} (tokens; examples:"
          " selection → first article shown, times in the texts):\n")
    print("| cause | wrong article | nothing found | examples |")
    print("|---|---|---|---|")
    by_cause = collections.defaultdict(lambda: [0, 0, []])
    for selection, count in tokens.items():
        result = verdicts.get((label, keep, selection))
        if result not in ("wrong", "nothing"):
            continue
        lemmas, kind = lemmas_of[next(WORD.finditer(selection)).group(0)]
        row = by_cause[cause(selection, lemmas, kind, irregular)]
        row[0 if result == "wrong" else 1] += count
        head, named, _ = results[label, keep][selection]
        row[2].append((count, selection, ", ".join(named) if named else head or "nothing"))
    for name, (wrong, nothing, examples) in sorted(by_cause.items(), key=lambda i: -sum(i[1][:2])):
        shown = ", ".join(f"{w} → {h} ({c})" for c, w, h in sorted(examples, reverse=True)[:5])
        print(f"| {name} | {wrong} | {nothing} | {shown} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--probe", required=True)
    parser.add_argument("--dictionary", action="append", required=True, help="LABEL=FILE")
    parser.add_argument("--typographic", action="store_true",
                        help="spell the apostrophes between letters as \u2019")
    parser.add_argument("texts", nargs="+")
    arguments = parser.parse_args()
    dictionaries = [(d.split("=") + ["UTF-8"])[:3] for d in arguments.dictionary]

    tokens = {False: collections.Counter(), True: collections.Counter()}
    for path in arguments.texts:
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        if arguments.typographic:
            text = TYPESET_APOSTROPHE.sub("\u2019", text)
        for keep in (False, True):
            tokens[keep].update(words(text, keep))

    judged = {}
    for word in tokens[False]:
        judged[word] = judge_word(word)
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        oracle = dict(pool.map(wn_lemmas, sorted({base for base, _, _ in judged.values()})))
    lemmas_of = {}
    for word, (base, kind, verb) in judged.items():
        lemmas = oracle[base]
        if kind == "contraction":
            lemmas = {verb} if verb in lemmas else set()
        lemmas_of[word] = (lemmas, kind)

    irregular = read_exceptions()
    text_count = len(arguments.texts)
    total = sum(tokens[False].values())
    print(f"Texts: {text_count} files, {total} words.\n")
    results = {}
    for label, path, codeset in dictionaries:
        for keep in (False, True):
            selections = set(tokens[keep])
            results[label, keep] = probe(arguments.probe, path, codeset, selections)

    print("| dictionary | punctuation | weighting | right article first | a wrong article |"
          " nothing found | not in WordNet (apart) | mean pop-up rows |"
          f" taller than {TALL_ROWS} rows |")
    print("|---|---|---|---|---|---|---|---|---|")
    verdicts = {}
    for label, _, _ in dictionaries:
        for keep in (False, True):
            counts = {"token": collections.Counter(), "distinct word": collections.Counter()}
            for selection, count in tokens[keep].items():
                rows = results[label, keep][selection][2]
                if rows:
                    for weighting, weight in (("token", count), ("distinct word", 1)):
                        counts[weighting]["shown"] += weight
                        counts[weighting]["rows"] += weight * rows
                        counts[weighting]["tall"] += weight if rows > TALL_ROWS else 0
                word = next(WORD.finditer(selection)).group(0)
                lemmas, _ = lemmas_of[word]
                if not lemmas:
                    counts["token"]["apart"] += count
                    counts["distinct word"]["apart"] += 1
                    continue
                result = verdict(results[label, keep][selection], lemmas)
                verdicts[label, keep, selection] = result
                counts["token"][result] += count
                counts["distinct word"][result] += 1
            for weighting, c in counts.items():
                known = c["right"] + c["wrong"] + c["nothing"]
                print(f"| {label} | {'kept' if keep else 'removed'} | {weighting} |"
                      f" {percent(c['right'], known)} | {percent(c['wrong'], known)} |"
                      f" {percent(c['nothing'], known)} | {c['apart']} |"
                      f" {c['rows'] / max(1, c['shown']):.2f} | {percent(c['tall'], c['shown'])} |")

    for label, _, _ in dictionaries:
        for keep in (False, True):
            print_causes(label, keep, tokens[keep], verdicts, results, lemmas_of, irregular)

    first = dictionaries[0][0]
    for label, _, _ in dictionaries[1:]:
        for keep in (False, True):
            worse = sorted((tokens[keep][s], s) for (l, k, s), v in verdicts.items()
                           if l == label and k == keep and v == "wrong"
                           and verdicts.get((first, keep, s)) == "right")
            shown = ", ".join(f"{s} → {results[label, keep][s][0]} ({c})" for c, s in reversed(worse))
            print(f"\nRight in {first}, wrong in {label}, punctuation"
                  f" {'kept' if keep else 'removed'}: {len(worse)} words. {shown}")


if __name__ == "__main__":
    main()
