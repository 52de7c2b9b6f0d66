// Spelling rules of English inflection, applied forwards from the lemma.
#include "dict/inflections/inflection_rules.h"

#include <cctype>

namespace {

struct PartMarker {
    std::string_view text;  // as it opens a sense group: "v 1:"
    unsigned part;
};

constexpr PartMarker part_markers[] = {
    {"n 1:", noun_part},
    {"v 1:", verb_part},
    {"adj 1:", adjective_part},
    {"adv 1:", adverb_part},
};

struct HeadedPart {
    std::string_view text;  // as GCIDE abbreviates it
    unsigned part;
};

constexpr HeadedPart headed_parts[] = {
    {"n.", noun_part},
    {"v.", verb_part},
    {"a.", adjective_part},
    {"adv.", adverb_part},
};

constexpr size_t no_position = std::string_view::npos;
// Comparatives are made for adjectives of at most this many syllables (runs of vowels).
constexpr int max_compared_syllables = 2;

bool is_vowel(char letter) {
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u';
}

// A marker counts where it opens the article or follows a blank.
size_t find_marker(std::string_view article, std::string_view marker, size_t from = 0) {
    for (size_t at = article.find(marker, from); at != no_position;
         at = article.find(marker, at + 1)) {
        if (at == 0 || article[at - 1] == ' ') return at;
    }
    return no_position;
}

// Where the sense group after the one at from begins: the next number 2 or the next part.
size_t sense_end(std::string_view article, size_t from) {
    size_t end = find_marker(article, "2:", from + 1);
    for (const PartMarker &marker : part_markers) {
        const size_t next = find_marker(article, marker.text, from + 1);
        if (next < end) end = next;
    }
    return end == no_position ? article.size() : end - 1;
}

// Runs of vowels, a silent final e not counted (nice, severe).
int syllables(std::string_view word) {
    int count = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        if (is_vowel(word[i]) && (i == 0 || !is_vowel(word[i - 1]))) ++count;
    }
    const bool silent_e =
        word.size() >= 2 && word.back() == 'e' && !is_vowel(word[word.size() - 2]);
    return silent_e && count > 1 ? count - 1 : count;
}

bool ends_consonant_y(std::string_view word) {
    return word.size() >= 2 && word.back() == 'y' && !is_vowel(word[word.size() - 2]);
}

// stop, big: one syllable ending consonant, vowel, consonant double the consonant.
bool doubles_last(std::string_view word) {
    const size_t n = word.size();
    if (n < 3 || syllables(word) != 1) return false;
    const char last = word[n - 1];
    return !is_vowel(last) && last != 'w' && last != 'x' && last != 'y' && is_vowel(word[n - 2]) &&
           !is_vowel(word[n - 3]);
}

std::string without_last(std::string_view word, size_t count) {
    return std::string(word.substr(0, word.size() - count));
}

void add_s_forms(std::string_view word, unsigned part, std::vector<RegularForm> &forms) {
    const std::string base(word);
    if (word.ends_with('s') || word.ends_with('x') || word.ends_with('z') || word.ends_with("ch") ||
        word.ends_with("sh")) {
        forms.push_back({base + "es", part});
    } else if (ends_consonant_y(word)) {
        forms.push_back({without_last(word, 1) + "ies", part});
    } else {
        forms.push_back({base + "s", part});
        if (word.ends_with('o')) forms.push_back({base + "es", part});
    }
}

// The stem that -ed, -ing, -er and -est join: a final e goes, a final consonant may double.
std::string joining_stem(std::string_view word) {
    if (word.ends_with('e')) return without_last(word, 1);
    if (doubles_last(word)) return std::string(word) + word.back();
    return std::string(word);
}

void add_verb_forms(std::string_view word, std::vector<RegularForm> &forms) {
    add_s_forms(word, verb_part, forms);
    const std::string stem = joining_stem(word);
    forms.push_back(
        {ends_consonant_y(word) ? without_last(word, 1) + "ied" : stem + "ed", verb_part});
    if (word.ends_with("ie")) {
        forms.push_back({without_last(word, 2) + "ying", verb_part});
    } else if (word.ends_with("ee") || word.ends_with("oe") || word.ends_with("ye")) {
        forms.push_back({std::string(word) + "ing", verb_part});
    } else {
        forms.push_back({stem + "ing", verb_part});
    }
}

void add_compared_forms(std::string_view word, std::vector<RegularForm> &forms) {
    if (syllables(word) > max_compared_syllables) return;
    const std::string stem =
        ends_consonant_y(word) ? without_last(word, 1) + "i" : joining_stem(word);
    forms.push_back({stem + "er", adjective_part});
    forms.push_back({stem + "est", adjective_part});
}

// GCIDE begins an article with the headword between backslashes, perhaps a pronunciation in
// brackets, a comma and the part of speech.
unsigned headed_part(std::string_view article) {
    const size_t open = article.find('\\');
    const size_t close = open == no_position ? no_position : article.find('\\', open + 1);
    if (close == no_position) return 0;
    std::string_view rest = article.substr(close + 1);
    if (rest.starts_with(" (")) {
        const size_t bracket = rest.find(')');
        rest = bracket == no_position ? std::string_view() : rest.substr(bracket + 1);
    }
    if (!rest.starts_with(", ")) return 0;
    rest.remove_prefix(2);
    for (const HeadedPart &headed : headed_parts) {
        if (rest.starts_with(headed.text)) return headed.part;
    }
    return 0;
}

// The marker of the sense group that begins at or after from, or none.
const PartMarker *next_group(std::string_view article, size_t from, size_t &at) {
    const PartMarker *next = nullptr;
    at = no_position;
    for (const PartMarker &marker : part_markers) {
        const size_t found = find_marker(article, marker.text, from);
        if (found < at) {
            at = found;
            next = &marker;
        }
    }
    return next;
}

enum class SenseNumber { none, wordnet, gcide };

// A number that opens a sense where a blank or the start comes before it: "2:" in WordNet,
// "2. " in GCIDE.
SenseNumber sense_number_at(std::string_view text, size_t at) {
    if (at > 0 && text[at - 1] != ' ') return SenseNumber::none;
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at || end >= text.size()) return SenseNumber::none;
    if (text[end] == ':') return SenseNumber::wordnet;
    const bool gcide = text[end] == '.' && (end + 1 == text.size() || text[end + 1] == ' ');
    return gcide ? SenseNumber::gcide : SenseNumber::none;
}

// Where the sense numbered at begins: at its part ("v 1:") when one comes before it.
size_t sense_start(std::string_view text, size_t at) {
    for (const PartMarker &marker : part_markers) {
        const size_t letters = marker.text.find(' ');
        if (at < letters + 1) continue;
        const size_t from = at - letters - 1;
        if (text.substr(from, letters + 1) == marker.text.substr(0, letters + 1) &&
            (from == 0 || text[from - 1] == ' ')) {
            return from;
        }
    }
    return at;
}

}  // namespace

unsigned marked_parts(std::string_view article) {
    unsigned parts = 0;
    for (const PartMarker &marker : part_markers) {
        if (find_marker(article, marker.text) != no_position) parts |= marker.part;
    }
    return parts != 0 ? parts : headed_part(article);
}

int sense_count(std::string_view article) {
    int count = 0;
    int gcide_count = 0;
    for (size_t at = 0; at < article.size(); ++at) {
        const SenseNumber number = sense_number_at(article, at);
        count += number == SenseNumber::wordnet ? 1 : 0;
        gcide_count += number == SenseNumber::gcide ? 1 : 0;
    }
    if (count == 0) count = gcide_count;
    return count == 0 ? 1 : count;
}

size_t short_cut(std::string_view text, size_t room) {
    if (text.size() <= room) return text.size();
    size_t kept = 0;
    for (size_t at = 1; at < text.size() && at <= room + 1; ++at) {
        if (text[at - 1] != ' ' || sense_number_at(text, at) == SenseNumber::none) continue;
        const size_t start = sense_start(text, at);
        if (start > 0) kept = start - 1;
    }
    // A blank that would keep less than half the room cuts too little to read.
    if (kept == 0) kept = text.rfind(' ', room);
    if (kept == no_position || kept < room / 2) return text.size();
    while (kept > 0 && text[kept - 1] == ' ') --kept;
    return kept;
}

std::string sense_groups(std::string_view article, unsigned parts) {
    std::string groups;
    size_t at = 0;
    for (const PartMarker *marker = next_group(article, 0, at); marker != nullptr;) {
        size_t end = 0;
        const PartMarker *following = next_group(article, at + 1, end);
        if ((marker->part & parts) != 0) {
            if (!groups.empty()) groups += ' ';
            groups += article.substr(at, (end == no_position ? article.size() : end - 1) - at);
        }
        marker = following;
        at = end;
    }
    return groups.empty() ? std::string(article) : groups;
}

std::string_view first_sense(std::string_view article, unsigned part) {
    size_t from = 0;
    for (const PartMarker &marker : part_markers) {
        if (marker.part != part) continue;
        const size_t at = find_marker(article, marker.text);
        if (at != no_position) from = at;
    }
    return article.substr(from, sense_end(article, from) - from);
}

bool takes_regular_forms(std::string_view lemma) {
    if (lemma.size() < 2) return false;
    for (const char letter : lemma) {
        if (letter < 'a' || letter > 'z') return false;
    }
    return true;
}

std::vector<RegularForm> regular_forms(std::string_view lemma, unsigned parts) {
    std::vector<RegularForm> forms;
    if (!takes_regular_forms(lemma)) return forms;
    if ((parts & noun_part) != 0) {
        add_s_forms(lemma, noun_part, forms);
        if (lemma.ends_with("man")) forms.push_back({without_last(lemma, 2) + "en", noun_part});
    }
    if ((parts & verb_part) != 0) add_verb_forms(lemma, forms);
    if ((parts & adjective_part) != 0) add_compared_forms(lemma, forms);
    return forms;
}

// From Wikipedia's "List of English contractions". 'd is would or had, and did after a question
// word; a modal verb that the dictionary lacks as a lemma (would, shall) gets no line.
const Contraction contractions[] = {
    {"ain't", "be"},         {"aren't", "be"},    {"isn't", "be"},       {"wasn't", "be"},
    {"weren't", "be"},       {"don't", "do"},     {"doesn't", "do"},     {"didn't", "do"},
    {"hasn't", "have"},      {"haven't", "have"}, {"hadn't", "have"},    {"needn't", "need"},
    {"can't", "can"},        {"won't", "will"},   {"couldn't", "could"}, {"wouldn't", "would"},
    {"shouldn't", "should"}, {"mustn't", "must"}, {"shan't", "shall"},   {"i'm", "be"},
    {"you're", "be"},        {"we're", "be"},     {"they're", "be"},     {"it's", "be"},
    {"he's", "be"},          {"she's", "be"},     {"that's", "be"},      {"there's", "be"},
    {"here's", "be"},        {"what's", "be"},    {"where's", "be"},     {"who's", "be"},
    {"how's", "be"},         {"i've", "have"},    {"you've", "have"},    {"we've", "have"},
    {"they've", "have"},     {"let's", "let"},    {"i'll", "will"},      {"you'll", "will"},
    {"he'll", "will"},       {"she'll", "will"},  {"it'll", "will"},     {"we'll", "will"},
    {"they'll", "will"},     {"that'll", "will"}, {"there'll", "will"},  {"who'll", "will"},
    {"i'd", "would"},        {"you'd", "would"},  {"he'd", "would"},     {"she'd", "would"},
    {"it'd", "would"},       {"we'd", "would"},   {"they'd", "would"},   {"that'd", "would"},
    {"there'd", "would"},    {"who'd", "would"},  {"i'd", "have"},       {"you'd", "have"},
    {"he'd", "have"},        {"she'd", "have"},   {"it'd", "have"},      {"we'd", "have"},
    {"they'd", "have"},      {"that'd", "have"},  {"there'd", "have"},   {"who'd", "have"},
    {"what'd", "do"},        {"where'd", "do"},   {"how'd", "do"},       {"why'd", "do"},
    {"what'll", "will"},
};
const size_t contraction_count = sizeof contractions / sizeof contractions[0];
