// Looks up each selection read from standard input, one a line, with quillpop's own lookup, and
// prints what the pop-up would show first: the headword of the first line, a tab, the lemmas
// that an inflection line names (separated by commas), a tab and the rows of the whole pop-up
// (each line shown broken into rows of row_characters); an empty line when nothing is found.
// The selections come in UTF-8 and are converted to the dictionary's codeset as quillpop
// converts them to the locale's: punctuation that the codeset lacks spelt plainly, the rest of
// what it lacks dropped; the lookup runs in a locale of that codeset. A dictionary in a codeset
// other than UTF-8 is read as one byte a character. An inflection line is known by the marks
// that quillpop-dict writes or wrote ("->" was the transliterated arrow).
//
// coverage_probe [--in-memory] DICTIONARY [CODESET] < selections
//
// --in-memory holds the sorted lines in memory and runs the lookup's chain of forms and its scan
// over them, as quillpop-dict does when it weighs inflection lines: the same lines found, without
// a pass over a large file for every selection.
#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/control_byte.h"
#include "dict/inflections/lines_lookup.h"
#include "lookup/dictionary.h"
#include "lookup/query_form.h"
#include "selection/plain_punctuation_text.h"

namespace {

constexpr const char *marks[] = {"\u2192 ", "~ ", "\xbb ", "-> "};
// About what a row holds in a pop-up half a 1280-pixel screen wide.
constexpr int row_characters = 130;
bool utf8 = true;
const char *codeset = "UTF-8";

struct Shown {
    std::string headword;
    std::string lemmas;
};

// The lookup hands back a line with its control bytes blanked, so each line of the file is
// known by that blanked text.
std::string blanked(std::string text) {
    for (char &byte : text) {
        if (is_control_byte(static_cast<unsigned char>(byte))) byte = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string named_lemmas(const std::string &definition) {
    std::string lemmas;
    std::string mark;
    for (const char *candidate : marks) {
        if (definition.rfind(candidate, 0) == 0) mark = candidate;
    }
    if (mark.empty()) return lemmas;
    for (size_t at = definition.rfind(mark, 0) == 0 ? 0 : std::string::npos;
         at != std::string::npos; at = definition.find(std::string(" ") + mark, at + 1)) {
        const size_t start = definition.find(mark, at) + mark.size();
        const size_t colon = definition.find(": ", start);
        if (colon == std::string::npos) break;
        if (!lemmas.empty()) lemmas += ',';
        lemmas += definition.substr(start, colon - start);
    }
    return lemmas;
}

std::unordered_map<std::string, Shown> read_dictionary(const char *path) {
    std::unordered_map<std::string, Shown> lines;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        lines.emplace(blanked(line),
                      Shown{line.substr(0, tab), named_lemmas(line.substr(tab + 1))});
    }
    return lines;
}

int rows_of(const ResultEntry *results) {
    int rows = 0;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        int characters = 0;
        for (int32_t i = 0; i < entry->length; ++i) {
            const auto byte = static_cast<unsigned char>(entry->text[i]);
            if (!utf8 || (byte & 0xC0) != 0x80) ++characters;
        }
        rows += std::max(1, (characters + row_characters - 1) / row_characters);
    }
    return rows;
}

// The lines that the lookup shows, as it hands them back; from the lines in memory when sorted
// is given.
ResultEntry *shown_results(const char *path, const std::vector<std::string> *sorted,
                           const std::string &selection) {
    if (sorted == nullptr) {
        QueryForm *first =
            query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
        ResultEntry *results = lookup_word(path, first).results;
        query_form_chain_free(first);
        return results;
    }
    ResultEntry *first = nullptr;
    ResultEntry **next = &first;
    for (const size_t index : shown_lines(*sorted, selection)) {
        const std::string &line = (*sorted)[index];
        *next = result_entry_from(line.data(), static_cast<int32_t>(line.size()), 0);
        if (*next == nullptr) break;
        next = &(*next)->next;
    }
    return first;
}

// What the conversion of a UTF8_STRING selection leaves of it in the codeset.
std::string in_codeset(const std::string &selection) {
    if (utf8) return selection;
    std::string plain = with_plain_punctuation(
        reinterpret_cast<const unsigned char *>(selection.data()),
        static_cast<long>(selection.size()), SelectionEncoding::utf8, codeset);
    iconv_t conversion = iconv_open((std::string(codeset) + "//IGNORE").c_str(), "UTF-8");
    std::string converted(plain.size(), '\0');
    char *in = plain.data();
    size_t in_left = plain.size();
    char *out = converted.data();
    size_t out_left = converted.size();
    iconv(conversion, &in, &in_left, &out, &out_left);
    iconv_close(conversion);
    converted.resize(converted.size() - out_left);
    return converted;
}

// quillpop's locale for the codeset: the lookup reads its codeset.
bool set_locale() {
    const std::string name = utf8 ? "C.UTF-8" : std::string("en_US.") + codeset;
    return std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

std::vector<std::string> file_lines(const char *path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char *argv[]) {
    const bool in_memory = argc > 1 && std::string(argv[1]) == "--in-memory";
    if (in_memory) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::fputs("Usage: coverage_probe [--in-memory] DICTIONARY [CODESET] < selections\n",
                   stderr);
        return 2;
    }
    utf8 = argc == 2 || std::string(argv[2]) == "UTF-8";
    if (argc == 3) codeset = argv[2];
    if (!set_locale()) {
        std::fprintf(stderr, "coverage_probe: no locale for %s\n", codeset);
        return 2;
    }
    const auto lines = read_dictionary(argv[1]);
    const std::vector<std::string> sorted =
        in_memory ? file_lines(argv[1]) : std::vector<std::string>();
    std::string selection;
    while (std::getline(std::cin, selection)) {
        ResultEntry *results =
            shown_results(argv[1], in_memory ? &sorted : nullptr, in_codeset(selection));
        if (results == nullptr) {
            std::cout << '\n';
        } else {
            const auto found = lines.find(blanked(results->text));
            std::cout << (found == lines.end() ? "?" : found->second.headword) << '\t'
                      << (found == lines.end() ? "" : found->second.lemmas) << '\t'
                      << rows_of(results) << '\n';
        }
        result_list_free(results);
    }
    return 0;
}
