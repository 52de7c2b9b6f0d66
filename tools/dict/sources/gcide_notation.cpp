// Decodes GCIDE's bracket codes, and reads the headwords from the spellings of the first line.
#include "dict/sources/gcide_notation.h"

#include <algorithm>
#include <cctype>

#include "base/ascii_case.h"

#include "dict/common/codeset.h"
#include "dict/sources/gcide_codes.h"

namespace {

constexpr std::string_view gcide_index_name = "gcide.index";
constexpr std::string_view gcide_title = "Collaborative International Dictionary of English";
constexpr size_t longest_code_bytes = 8;
constexpr char spelling_delimiter = '\\';
// Between the syllables of a spelling, and after its stressed ones.
constexpr char syllable_mark = '*';
constexpr char primary_stress = '"';
constexpr char secondary_stress = '`';
constexpr std::string_view readable_syllable = "\u00b7";
constexpr std::string_view readable_primary_stress = "\u00b4";

// The code that begins at text[at], which is '[': its length with the brackets, 0 for none.
size_t code_length(std::string_view text, size_t at) {
    const size_t close = text.find(']', at + 1);
    if (close == std::string_view::npos || close - at - 1 > longest_code_bytes) return 0;
    return gcide_code_text(text.substr(at + 1, close - at - 1)).empty() ? 0 : close - at + 1;
}

enum class Marks { kept, readable, dropped };

// A character that the output's codeset lacks keeps its code: the conversion would write "?".
bool fits(Conversion *conversion, std::string_view character) {
    if (conversion == nullptr) return true;
    int64_t replaced = 0;
    convert_utf8(*conversion, character, replaced);
    return replaced == 0;
}

// Decodes the codes; outside them the syllable and stress marks are kept, made readable, or
// dropped (a headword has none).
std::string decoded(std::string_view text, Marks marks, Conversion *conversion) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t length = text[i] == '[' ? code_length(text, i) : 0;
        const std::string_view character =
            length > 0 ? gcide_code_text(text.substr(i + 1, length - 2)) : std::string_view();
        if (length > 0 && fits(conversion, character)) {
            out += character;
            i += length - 1;
            continue;
        }
        const char c = text[i];
        const bool mark = c == syllable_mark || c == primary_stress || c == secondary_stress;
        if (!mark || marks == Marks::kept) {
            out += c;
        } else if (marks == Marks::readable) {
            out += c == syllable_mark    ? readable_syllable
                   : c == primary_stress ? readable_primary_stress
                                         : std::string_view(&c, 1);
        }
    }
    return out;
}

// The plain letters of a written form or a spelling, lowered: a key writes an accent as a mark
// before its letter (Caf'e), a spelling as a code ([e']), and both mark syllables and stress.
std::string letters_of(std::string_view text) {
    std::string letters;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t length = text[i] == '[' ? code_length(text, i) : 0;
        if (length > 0) {
            for (const char c : text.substr(i + 1, length - 2)) {
                if (std::isalpha(static_cast<unsigned char>(c))) letters += lower_ascii_byte(c);
            }
            i += length - 1;
        } else if (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == ' ') {
            letters += lower_ascii_byte(text[i]);
        }
    }
    return letters;
}

struct Spelling {
    size_t written;  // where the written form before it begins
    size_t open;     // its opening backslash
    size_t close;    // its closing one
};

// Each \spelling\ of the line, with the form written before it (after the line's start or the
// ", " of the form before).
std::vector<Spelling> spellings_of(std::string_view line) {
    std::vector<Spelling> found;
    size_t from = 0;
    for (size_t open = line.find(spelling_delimiter); open != std::string_view::npos;
         open = line.find(spelling_delimiter, from)) {
        const size_t close = line.find(spelling_delimiter, open + 1);
        if (close == std::string_view::npos) break;
        const size_t comma = line.rfind(", ", open);
        const size_t written = comma == std::string_view::npos || comma < from ? from : comma + 2;
        found.push_back({written, open, close});
        from = close + 1;
    }
    return found;
}

std::string_view spelling_text(std::string_view line, const Spelling &spelling) {
    return line.substr(spelling.open + 1, spelling.close - spelling.open - 1);
}

std::string_view written_form(std::string_view line, const Spelling &spelling) {
    std::string_view form = line.substr(spelling.written, spelling.open - spelling.written);
    while (form.ends_with(' ')) form.remove_suffix(1);
    return form;
}

std::string decoded_first_line(std::string_view line, Conversion *conversion) {
    std::string out;
    size_t done = 0;
    for (const Spelling &spelling : spellings_of(line)) {
        const std::string_view form = written_form(line, spelling);
        const std::string_view text = spelling_text(line, spelling);
        out += decoded(line.substr(done, spelling.written - done), Marks::kept, conversion);
        const bool same = letters_of(form) == letters_of(text);
        out += same ? decoded(text, Marks::dropped, conversion)
                    : decoded(form, Marks::kept, conversion);
        out += line.substr(spelling.written + form.size(),
                           spelling.open - spelling.written - form.size());
        out += spelling_delimiter + decoded(text, Marks::readable, conversion) + spelling_delimiter;
        done = spelling.close + 1;
        // The pronunciation that follows a spelling marks its syllables and stress alike.
        const size_t pronunciation_end = line.find(')', done);
        const std::string_view after = line.substr(done);
        const bool pronunciation = after.starts_with(" (") || after.starts_with('(');
        if (pronunciation && pronunciation_end != std::string_view::npos) {
            out +=
                decoded(line.substr(done, pronunciation_end - done), Marks::readable, conversion);
            done = pronunciation_end;
        }
    }
    return out + decoded(line.substr(done), Marks::kept, conversion);
}

long apostrophes(std::string_view word) {
    return std::count(word.begin(), word.end(), '\'');
}

bool contains_ignoring_ascii_case(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return lower_ascii_byte(a) == lower_ascii_byte(b);
           }) != text.end();
}

// A key that spells an accent as the mark before its letter (Cabr'ee), where the article
// writes the word with the code (Cabr['e]e), is that word; else the key is a word as the
// source indexes it (Crepe beside Crêpe, Bois d'arc).
std::string key_as_written(std::string_view key, std::string_view article, Conversion *conversion) {
    std::string coded;
    for (size_t i = 0; i < key.size(); ++i) {
        const bool accent = key[i] == '\'' && i + 1 < key.size() &&
                            std::isalpha(static_cast<unsigned char>(key[i + 1]));
        if (!accent) {
            coded += key[i];
            continue;
        }
        coded += std::string("['") + key[i + 1] + ']';
        ++i;
    }
    if (coded == key || !contains_ignoring_ascii_case(article, coded)) return std::string(key);
    return decoded(coded, Marks::kept, conversion);
}

}  // namespace

bool is_gcide_index_name(std::string_view index_path) {
    const size_t slash = index_path.rfind('/');
    return index_path.substr(slash == std::string_view::npos ? 0 : slash + 1) == gcide_index_name;
}

bool is_gcide_title(std::string_view short_article) {
    return short_article.find(gcide_title) != std::string_view::npos;
}

std::string decode_gcide_codes(std::string_view text) {
    return decoded(text, Marks::kept, nullptr);
}

std::vector<std::string> gcide_headwords(std::string_view key, std::string_view article,
                                         Conversion *conversion) {
    const std::string_view first_line = article.substr(0, article.find('\n'));
    const std::string letters = letters_of(key);
    std::vector<std::string> spelt;
    for (const Spelling &spelling : spellings_of(first_line)) {
        const std::string_view text = spelling_text(first_line, spelling);
        if (letters_of(text) == letters) spelt.push_back(decoded(text, Marks::dropped, conversion));
    }
    const bool notation = std::any_of(spelt.begin(), spelt.end(), [&](const std::string &word) {
        return apostrophes(word) < apostrophes(key);
    });
    std::vector<std::string> headwords;
    if (!notation) headwords.push_back(key_as_written(key, article, conversion));
    for (std::string &word : spelt) {
        if (std::find(headwords.begin(), headwords.end(), word) == headwords.end()) {
            headwords.push_back(std::move(word));
        }
    }
    return headwords;
}

std::string decode_gcide_article(std::string_view article, Conversion *conversion) {
    const size_t newline = std::min(article.find('\n'), article.size());
    return decoded_first_line(article.substr(0, newline), conversion) +
           decoded(article.substr(newline), Marks::kept, conversion);
}

void add_gcide_article(LineSet &set, const EntryPlace &place, std::string_view key,
                       std::string_view article, DefinitionRead read) {
    const std::string text = decode_gcide_article(article, set.conversion);
    for (const std::string &headword : gcide_headwords(key, article, set.conversion)) {
        add_entry(set, place, headword, text, Braces::dropped, read);
    }
}
