// Reads the forms of a word list and asks libhunspell for their stems, or applies the .aff's
// rules to the .dic's entries of the lemmas; both files are converted from the .aff's SET.
#include "dict/inflections/hunspell_forms.h"

#include <hunspell/hunspell.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "base/codeset_name.h"
#include "dict/common/codeset.h"
#include "dict/common/report.h"
#include "dict/common/source_lines.h"
#include "dict/inflections/affix_rules.h"
#include "dict/inflections/hunspell_files.h"

namespace {

// Pairs inflected forms with their stems, keeping a pair when the stem is among the caller's
// lemmas. The .aff is read first, because it names the codeset that the dictionary's text is
// converted from. Then one of two routes runs: stem_word_list asks libhunspell about each word of
// a list, or affix_forms expands the .dic's own entries by the parsed rules. Both append to the
// caller's vector and share one Recoding, which hunspell_forms closes after either.
constexpr uint64_t max_form_bytes = 256;  // far past any word; a longer line is no form
constexpr uint64_t max_list_line_bytes = uint64_t{1} << 20;
constexpr LineLimits word_file_limits = {max_list_line_bytes, max_list_line_bytes};

// Between the dictionary's codeset and UTF-8, both ways; none when it is UTF-8.
struct Recoding {
    bool needed = false;
    Conversion to_utf8{};
    Conversion from_utf8{};
};

// Opens both conversions or leaves none open: when the second fails the first is closed here, so a
// caller that gets false has nothing to close.
bool open_recoding(Recoding &recoding, const std::string &codeset) {
    // Needed stays false here, which makes recoded return its text unchanged and close_recoding do
    // nothing.
    if (codeset == utf8_codeset || codeset == "UTF8" || codeset == "utf-8") return true;
    if (!open_conversion(recoding.to_utf8, utf8_codeset, codeset.c_str())) return false;
    if (!open_conversion(recoding.from_utf8, codeset.c_str(), utf8_codeset)) {
        close_conversion(recoding.to_utf8);
        return false;
    }
    recoding.needed = true;
    return true;
}

void close_recoding(Recoding &recoding) {
    if (!recoding.needed) return;
    close_conversion(recoding.to_utf8);
    close_conversion(recoding.from_utf8);
}

// The conversion must be one of the recoding's own two, as neither is open unless needed is set.
// The count of replaced characters is dropped.
std::string recoded(Recoding &recoding, Conversion &conversion, const std::string &text) {
    int64_t replaced = 0;
    return recoding.needed ? convert_utf8(conversion, text, replaced) : text;
}

// True means there was a fault and it has been reported, so callers return without a message of
// their own.
bool refused(const std::string &path, const std::string &fault) {
    if (fault.empty()) return false;
    report("%s: %s; no lines for inflected forms", path.c_str(), fault.c_str());
    return true;
}

// Every line of a word file, or nothing with the fault reported.
bool read_word_file(const std::string &path, const std::function<void(const std::string &)> &each) {
    // The examination comes before the file is opened, so a folder, a pipe or an oversized file is
    // turned away without reading it.
    if (refused(path, word_file_fault(path))) return false;
    return !refused(path, read_file_lines(path, word_file_limits, [&](const SourceLine &line) {
                        each(line.kept);
                        return true;
                    }));
}

// Borrows everything it holds: stem_word_list owns the handle, and its caller the rest, so it must
// not outlive that call.
struct Stemmer {
    Hunhandle *handle;
    Recoding &recoding;
    const std::set<std::string> &lemmas;
    std::vector<FormOfLemma> &forms;
};

void stem_form(Stemmer &stemmer, const std::string &form) {
    if (form.empty() || form.size() > max_form_bytes || form.find(' ') != std::string::npos) {
        return;
    }
    // The list's words are taken as UTF-8, while libhunspell expects and returns the dictionary's
    // codeset. Each stem is therefore converted back before it is compared with the form and the
    // lemmas.
    const std::string asked = recoded(stemmer.recoding, stemmer.recoding.from_utf8, form);
    char **stems = nullptr;
    const int count = Hunspell_stem(stemmer.handle, &stems, asked.c_str());
    for (int i = 0; i < count; ++i) {
        const std::string stem = recoded(stemmer.recoding, stemmer.recoding.to_utf8, stems[i]);
        // A word that is its own stem is no inflection and makes no pair.
        if (stem != form && stemmer.lemmas.count(stem) > 0) stemmer.forms.push_back({form, stem});
    }
    // The array belongs to libhunspell and must go back to it with the count it returned, once the
    // stems have been copied.
    if (stems != nullptr) Hunspell_free_list(stemmer.handle, &stems, count);
}

bool stem_word_list(const HunspellFiles &files, Recoding &recoding, const std::string &list,
                    const std::set<std::string> &lemmas, std::vector<FormOfLemma> &forms) {
    Hunhandle *handle = Hunspell_create(files.aff.c_str(), files.dic.c_str());
    if (handle == nullptr) return false;
    Stemmer stemmer{handle, recoding, lemmas, forms};
    // The result is held so that the handle is destroyed whether or not the list could be read.
    const bool read =
        read_word_file(list, [&](const std::string &form) { stem_form(stemmer, form); });
    Hunspell_destroy(handle);
    return read;
}

// The forms of every entry of the .dic whose stem is a lemma.
bool affix_forms(const HunspellFiles &files, Recoding &recoding,
                 const std::vector<std::string> &aff, const std::set<std::string> &lemmas,
                 std::vector<FormOfLemma> &forms) {
    std::vector<std::string> lines;
    lines.reserve(aff.size());
    // The lines were collected unconverted, since the codeset is known only from the lines
    // themselves.
    for (const std::string &line : aff) lines.push_back(recoded(recoding, recoding.to_utf8, line));
    const AffixRules rules = parse_affix_rules(lines);
    int64_t capped_stems = 0;
    std::map<std::string, size_t> made;  // by each stem, over all its entries
    bool counted_line = false;
    const bool read = read_word_file(files.dic, [&](const std::string &line) {
        // The exchange yields false for the first line alone, so that one is skipped and later
        // ones pass.
        if (!std::exchange(counted_line, true)) return;  // the number of entries
        auto [stem, flags] = dic_entry(recoded(recoding, recoding.to_utf8, line));
        // The spelling is settled before the lookup, because this same string is matched with the
        // lemmas, keys the count and ends up in the pairs.
        stem = output_spelling(rules, stem);
        if (flags.empty() || lemmas.count(stem) == 0) return;
        size_t &count = made[stem];
        if (count == max_forms_per_stem) return;
        bool capped = false;
        // Entries of one stem share its allowance: after 990 forms from earlier entries, the next
        // may add 10.
        for (const std::string &form : affixed_forms(rules, stem, split_flags(rules, flags),
                                                     max_forms_per_stem - count, capped)) {
            forms.push_back({output_spelling(rules, form), stem});
            ++count;
        }
        // Filling the count makes later entries of this stem return early, so a capped stem is
        // counted once in the report.
        if (capped) count = max_forms_per_stem;
        capped_stems += capped ? 1 : 0;
    });
    if (capped_stems > 0) {
        report("%s: %s more than %zu forms; only the first %zu of each are kept", files.dic.c_str(),
               counted(capped_stems, "stem makes", "stems make").c_str(), max_forms_per_stem,
               max_forms_per_stem);
    }
    return read;
}

}  // namespace

bool hunspell_forms(const Language &language, const std::string &hunspell,
                    const std::set<std::string> &lemmas, std::vector<FormOfLemma> &forms) {
    HunspellFiles files;
    if (!find_hunspell_files(hunspell, files)) {
        report("no Hunspell dictionary %s; no lines for inflected forms (install %.*s)",
               hunspell.c_str(), static_cast<int>(language.hunspell_package.size()),
               language.hunspell_package.data());
        return false;
    }
    std::vector<std::string> aff;
    // The .dic is examined here because the word list route hands its path straight to
    // libhunspell, without read_word_file. The .aff is examined as it is read, so both have passed
    // before Hunspell_create opens them.
    if (refused(files.dic, word_file_fault(files.dic)) ||
        !read_word_file(files.aff, [&](const std::string &line) { aff.push_back(line); })) {
        return false;
    }
    Recoding recoding;
    if (!open_recoding(recoding, aff_codeset(aff))) return false;
    const std::string list(language.word_list);
    // A language without a word list, or whose list is not readable here, takes the affix rules. A
    // failure inside the chosen route does not fall back to the other.
    const bool read = !list.empty() && access(list.c_str(), R_OK) == 0
                          ? stem_word_list(files, recoding, list, lemmas, forms)
                          : affix_forms(files, recoding, aff, lemmas, forms);
    close_recoding(recoding);
    return read;
}
