// The affix rules of a Hunspell .aff file, read without libhunspell, and the forms they make of
// one stem of the .dic: its own affixes, one prefix and one suffix at most.
#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the flags after a stem's slash are written: one character each (FLAG UTF-8 and the
// default, whose bytes are characters of the file's codeset), two (FLAG long), or decimal
// numbers between commas (FLAG num).
enum class FlagKind { character, pair, number };

struct AffixRule {
    std::string strip;                   // taken off the stem first
    std::string add;                     // put on in its place
    std::vector<std::string> condition;  // one class a character: "a", "[aeiou]", "[^io]", "."
    bool alone = true;                   // the form is a word without a further affix
};

struct AffixGroup {
    bool cross = false;  // combines with an affix of the other side
    std::vector<AffixRule> rules;
};

struct AffixRules {
    FlagKind flags = FlagKind::character;
    std::vector<std::string> aliases;  // AF: the flags that flag number N stands for
    std::vector<std::pair<std::string, std::string>> output_conversions;  // OCONV
    std::map<std::string, AffixGroup> prefixes;                           // by flag
    std::map<std::string, AffixGroup> suffixes;
    std::set<std::string> not_alone;  // NEEDAFFIX, ONLYINCOMPOUND, FORBIDDENWORD, CIRCUMFIX
};

// Hunspell's codeset when the .aff names none.
constexpr char default_aff_codeset[] = "ISO8859-1";
// The codeset that the file's SET line names, as iconv knows it ("microsoft-cp1251" is CP1251).
std::string aff_codeset(const std::vector<std::string> &raw_lines);
// The rules of the file's lines, converted to UTF-8.
AffixRules parse_affix_rules(const std::vector<std::string> &lines);
// The flags of a .dic entry, an AF number standing for its aliased flags.
std::vector<std::string> split_flags(const AffixRules &rules, std::string_view flags);
// The stem and the flags of a .dic line ("word/flags morphology"; "\/" is a slash of the word).
std::pair<std::string, std::string> dic_entry(std::string_view line);
// The stem with OCONV's replacements, as Hunspell writes its words out.
std::string output_spelling(const AffixRules &rules, std::string_view word);

// The forms that the flags make of the stem, each once, without the stem itself; at most
// max_forms (capped then set). A prefix with an apostrophe (the elided article of l'acqua)
// goes on the stem alone, not on its suffixed forms.
std::vector<std::string> affixed_forms(const AffixRules &rules, std::string_view stem,
                                       const std::vector<std::string> &flags, size_t max_forms,
                                       bool &capped);
