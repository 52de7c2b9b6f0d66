// Reads PFX and SFX groups and the flags that shape them, then applies them to one stem as
// Hunspell's own expansion would, one affix of each side at most.
#include "dict/inflections/affix_rules.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "dict/common/text_fold.h"

namespace {

// Turns the lines of a Hunspell .aff file into rule tables and builds the affixed forms of a stem
// from them. parse_affix_rules fills an AffixRules, which the later calls only read. dic_entry
// cuts a dictionary line into stem and flag field, split_flags turns such a field into single
// flags, and affixed_forms uses those flags as keys to the prefix and suffix groups. aff_codeset
// works on the raw lines, since the codeset has to be known before they can be converted and
// parsed.
constexpr std::string_view empty_affix = "0";
constexpr std::string_view any_character = ".";
constexpr std::string_view apostrophes[] = {"'", "\u2019"};
constexpr std::string_view not_alone_keys[] = {"NEEDAFFIX", "ONLYINCOMPOUND", "FORBIDDENWORD",
                                               "CIRCUMFIX"};
constexpr std::string_view windows_prefix = "microsoft-";
constexpr char byte_order_mark[] = "\xef\xbb\xbf";

std::vector<std::string> fields_of(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) fields.push_back(std::move(field));
    return fields;
}

std::vector<std::string> characters_of(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < text.size();) {
        // At least one byte is taken at each step, so the loop ends even where no valid character
        // length is reported.
        const size_t length = std::max(1, utf8_character_length(text, at));
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// "[^aeo]y" as the classes "[^aeo]" and "y".
std::vector<std::string> condition_classes(std::string_view condition) {
    // A class stays in open until its "]" arrives, and std::exchange empties it again so that the
    // next character starts a new class. The number of classes is the number of stem characters
    // that the condition tests.
    std::vector<std::string> classes;
    std::string open;
    for (std::string &character : characters_of(condition)) {
        if (!open.empty()) {
            open += character;
            if (character == "]") classes.push_back(std::exchange(open, {}));
        } else if (character == "[") {
            open = character;
        } else {
            classes.push_back(std::move(character));
        }
    }
    return classes;
}

bool class_matches(const std::string &kind, const std::string &character) {
    if (kind == any_character) return true;
    if (!kind.starts_with('[')) return kind == character;
    const bool negated = kind.size() > 1 && kind[1] == '^';
    // Cuts off the brackets and the "^": "[^aeo]" has 6 bytes, so 3 are taken from position 2, and
    // "[aeo]" has 5, so 3 are taken from position 1. Both give "aeo". The members are compared
    // literally, so a hyphen among them is a member and forms no range.
    const std::string_view members =
        std::string_view(kind).substr(negated ? 2 : 1, kind.size() - (negated ? 3 : 2));
    return (members.find(character) != std::string_view::npos) != negated;
}

// The condition against the stem's first characters (a prefix's) or its last (a suffix's).
bool condition_holds(const AffixRule &rule, const std::vector<std::string> &stem, bool prefix) {
    const size_t count = rule.condition.size();
    // Keeps the unsigned subtraction below from wrapping. With "[^aeo]y" and the suffix side of
    // "carry", count is 2 and first is 3, so "r" and "y" are tested.
    if (count > stem.size()) return false;
    const size_t first = prefix ? 0 : stem.size() - count;
    for (size_t i = 0; i < count; ++i) {
        if (!class_matches(rule.condition[i], stem[first + i])) return false;
    }
    return true;
}

bool applies(const AffixRule &rule, std::string_view stem, bool prefix) {
    if (prefix ? !stem.starts_with(rule.strip) : !stem.ends_with(rule.strip)) return false;
    // A rule may not strip the whole stem, which would leave the affix standing by itself.
    if (stem.size() == rule.strip.size() && !rule.strip.empty()) return false;
    return condition_holds(rule, characters_of(stem), prefix);
}

// Call only after applies has accepted the rule: the strip text is removed by length alone,
// without a second look. Stem "carry" with strip "y" and add "ied" gives "carr" + "ied".
std::string applied(const AffixRule &rule, std::string_view stem, bool prefix) {
    if (prefix) return rule.add + std::string(stem.substr(rule.strip.size()));
    return std::string(stem.substr(0, stem.size() - rule.strip.size())) + rule.add;
}

bool is_elision(const AffixRule &rule) {
    return std::any_of(std::begin(apostrophes), std::end(apostrophes),
                       [&](std::string_view apostrophe) {
                           return rule.add.find(apostrophe) != std::string::npos;
                       });
}

// "AF 3" opens the list of aliases; "AF Abc" is the next one.
void read_setting(AffixRules &rules, const std::vector<std::string> &fields, bool &aliases_open) {
    const std::string &key = fields[0];
    if (key == "FLAG" && fields.size() > 1) {
        // Other values of FLAG leave the kind at its default, one character a flag.
        if (fields[1] == "long") rules.flags = FlagKind::pair;
        if (fields[1] == "num") rules.flags = FlagKind::number;
    } else if (key == "AF" && fields.size() > 1) {
        // The first AF line holds the count and only sets aliases_open, so the second AF line
        // becomes aliases[0], which is flag number 1.
        if (aliases_open) rules.aliases.push_back(fields[1]);
        // Needs a third field, which also passes over the header "OCONV 3" that has just two.
        aliases_open = true;
    } else if (key == "OCONV" && fields.size() > 2) {
        rules.output_conversions.emplace_back(fields[1], fields[2]);
    }
}

void read_not_alone(AffixRules &rules, const std::vector<std::string> &fields) {
    const bool marks = std::find(std::begin(not_alone_keys), std::end(not_alone_keys), fields[0]) !=
                       std::end(not_alone_keys);
    if (marks && fields.size() > 1) rules.not_alone.insert(fields[1]);
}

// A group's header ("SFX A Y 3") when none of the group is open, else one of its rules.
void read_affix(AffixRules &rules, const std::vector<std::string> &fields,
                std::map<std::string, long> &open) {
    // The number of rules still due is kept per side and flag, so PFX A and SFX A count
    // separately. "SFX A Y 3" sets it to 3, the next three SFX A lines bring it to 0, and a
    // further one is read as a header again, whose rules join the same group.
    const bool prefix = fields[0] == "PFX";
    if (fields.size() < 4) return;
    const std::string key = fields[0] + fields[1];
    AffixGroup &group = (prefix ? rules.prefixes : rules.suffixes)[fields[1]];
    long &left = open[key];
    if (left <= 0) {
        group.cross = fields[2] == "Y";
        left = std::strtol(fields[3].c_str(), nullptr, 10);
        return;
    }
    --left;
    AffixRule rule;
    rule.strip = fields[2] == empty_affix ? "" : fields[2];
    const size_t slash = fields[3].find('/');
    rule.add = fields[3].substr(0, slash);
    if (rule.add == empty_affix) rule.add.clear();
    if (slash != std::string::npos) {
        // The flags after the slash serve only to find out whether the form can stand alone; the
        // further affixes they name are not applied. This needs the flag kind, the aliases and
        // not_alone to be complete by now.
        for (const std::string &flag : split_flags(rules, fields[3].substr(slash + 1))) {
            if (rules.not_alone.count(flag) > 0) rule.alone = false;
        }
    }
    // A rule without a condition field gets ".", so it asks for a stem of at least one character.
    rule.condition = condition_classes(fields.size() > 4 ? fields[4] : any_character);
    group.rules.push_back(std::move(rule));
}

std::vector<std::string> flags_of_kind(FlagKind kind, std::string_view flags) {
    std::vector<std::string> split;
    switch (kind) {
        case FlagKind::character:
            return characters_of(flags);
        case FlagKind::pair:
            // An odd character at the end becomes a flag of its own, as substr stops at the end:
            // "AbC" gives "Ab" and "C".
            for (size_t at = 0; at < flags.size(); at += 2) split.emplace_back(flags.substr(at, 2));
            return split;
        case FlagKind::number:
            for (size_t start = 0; start < flags.size();) {
                const size_t end = std::min(flags.find(',', start), flags.size());
                // Empty numbers are passed over: "12,,7" gives "12" and "7".
                if (end > start) split.emplace_back(flags.substr(start, end - start));
                start = end + 1;
            }
            return split;
    }
    return split;
}

void add_once(std::vector<std::string> &forms, std::unordered_set<std::string> &seen,
              std::string form, std::string_view stem) {
    // The set decides whether a form is new, while the vector keeps the order of arrival. The set
    // takes a copy, so the form can still be moved afterwards.
    if (form != stem && !form.empty() && seen.insert(form).second) forms.push_back(std::move(form));
}

}  // namespace

std::string aff_codeset(const std::vector<std::string> &raw_lines) {
    for (std::string_view line : raw_lines) {
        // sizeof counts the closing zero of the literal too, hence the minus one. Without this
        // step a SET on the very first line would not be recognised after the mark.
        if (line.starts_with(byte_order_mark)) line.remove_prefix(sizeof byte_order_mark - 1);
        const std::vector<std::string> fields = fields_of(line);
        if (fields.size() < 2 || fields[0] != "SET") continue;
        std::string_view name = fields[1];
        if (name.starts_with(windows_prefix)) name.remove_prefix(windows_prefix.size());
        return std::string(name);
    }
    return default_aff_codeset;
}

// Works in three passes because a rule's flags can be judged only once FLAG, AF and the not_alone
// flags are known, and the lines that set them may come anywhere in the file. Moving read_affix
// into the first loop would make the result depend on line order.
AffixRules parse_affix_rules(const std::vector<std::string> &lines) {
    AffixRules rules;
    std::vector<std::vector<std::string>> split;
    bool aliases_open = false;
    for (const std::string &line : lines) {
        std::vector<std::string> fields = fields_of(line);
        if (fields.empty() || fields[0].starts_with('#')) continue;
        read_setting(rules, fields, aliases_open);
        split.push_back(std::move(fields));
    }
    for (const std::vector<std::string> &fields : split) read_not_alone(rules, fields);
    std::map<std::string, long> open;
    for (const std::vector<std::string> &fields : split) {
        if (fields[0] == "PFX" || fields[0] == "SFX") read_affix(rules, fields, open);
    }
    return rules;
}

std::vector<std::string> split_flags(const AffixRules &rules, std::string_view flags) {
    // Digits are an alias number only when the file has AF lines; otherwise "12" of the character
    // kind is the two flags "1" and "2".
    if (!rules.aliases.empty() && !flags.empty() &&
        std::all_of(flags.begin(), flags.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long number = std::strtoul(std::string(flags).c_str(), nullptr, 10);
        // Numbers count from 1. Zero and numbers past the list give no flags, and so does one too
        // large for strtoul, which returns its greatest value.
        if (number == 0 || number > rules.aliases.size()) return {};
        return flags_of_kind(rules.flags, rules.aliases[number - 1]);
    }
    return flags_of_kind(rules.flags, flags);
}

std::pair<std::string, std::string> dic_entry(std::string_view line) {
    const size_t end = std::min(line.find_first_of(" \t"), line.size());
    line = line.substr(0, end);
    std::string word;
    for (size_t at = 0; at < line.size(); ++at) {
        // An escaped slash goes into the word and both bytes are consumed: "and\/or/S" gives
        // "and/or" and "S". A slash at the very start also belongs to the word, so the word does
        // not come out empty because of it.
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '/') {
            word += '/';
            ++at;
        } else if (line[at] == '/' && at > 0) {
            return {word, std::string(line.substr(at + 1))};
        } else {
            word += line[at];
        }
    }
    return {word, ""};
}

// One pass over the word, the longest replacement first at each place; what a replacement wrote
// is never read again, so the spelling grows at most by the longest replacement a byte.
std::string output_spelling(const AffixRules &rules, std::string_view word) {
    std::string spelled;
    for (size_t at = 0; at < word.size();) {
        const std::pair<std::string, std::string> *longest = nullptr;
        for (const auto &conversion : rules.output_conversions) {
            const std::string &from = conversion.first;
            // An empty pattern would match everywhere and advance by nothing, so the loop would
            // never end. Of patterns of equal length the first one listed wins.
            if (!from.empty() && word.substr(at).starts_with(from) &&
                (longest == nullptr || from.size() > longest->first.size())) {
                longest = &conversion;
            }
        }
        if (longest == nullptr) {
            spelled += word[at++];
        } else {
            spelled += longest->second;
            at += longest->first.size();
        }
    }
    return spelled;
}

// Suffixes go first, because the prefix pass also needs the suffixed forms. Stem "work" with a
// suffix "ing" and a prefix "re", both crossing, gives "working", "rework" and "reworking", in
// that order.
std::vector<std::string> affixed_forms(const AffixRules &rules, std::string_view stem,
                                       const std::vector<std::string> &flags, size_t max_forms,
                                       bool &capped) {
    std::vector<std::string> forms;
    std::unordered_set<std::string> seen;
    std::vector<std::string> crossing;  // suffixed forms that take a prefix too
    for (const std::string &flag : flags) {
        const auto group = rules.suffixes.find(flag);
        if (group == rules.suffixes.end()) continue;
        for (const AffixRule &rule : group->second.rules) {
            if (!rule.alone || !applies(rule, stem, false)) continue;
            std::string form = applied(rule, stem, false);
            // Copied before add_once takes the form over.
            if (group->second.cross) crossing.push_back(form);
            add_once(forms, seen, std::move(form), stem);
        }
    }
    for (const std::string &flag : flags) {
        const auto group = rules.prefixes.find(flag);
        if (group == rules.prefixes.end()) continue;
        for (const AffixRule &rule : group->second.rules) {
            if (!rule.alone) continue;
            if (applies(rule, stem, true)) add_once(forms, seen, applied(rule, stem, true), stem);
            if (!group->second.cross || is_elision(rule)) continue;
            for (const std::string &suffixed : crossing) {
                // The prefix is tested against the suffixed form, whose beginning may differ from
                // the stem's when the suffix strips much of a short stem.
                if (applies(rule, suffixed, true)) {
                    add_once(forms, seen, applied(rule, suffixed, true), stem);
                }
            }
        }
    }
    // The cut is made on the finished list, so forms with only a suffix are the last to be lost.
    // Exactly max_forms forms do not count as capped.
    capped = forms.size() > max_forms;
    if (capped) forms.resize(max_forms);
    return forms;
}
