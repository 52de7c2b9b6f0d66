// Looks up each selection read from standard input, one a line, with quillpop's own lookup, and
// prints what the pop-up would show first: the headword of the first line, a tab, and the
// lemmas that an inflection line names (separated by commas); an empty line when nothing is
// found.
//
// coverage_probe [--in-memory] DICTIONARY < selections
//
// --in-memory holds the sorted lines in memory and runs the lookup's chain of forms and its scan
// over them, as quillpop-dict does when it weighs inflection lines: the same lines found, without
// a pass over a large file for every selection.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/control_byte.h"
#include "dict/lines_lookup.h"
#include "lookup/dictionary.h"
#include "lookup/query_form.h"

namespace {

constexpr char mark[] = "\u2192 ";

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
    for (size_t at = definition.rfind(mark, 0) == 0 ? 0 : std::string::npos;
         at != std::string::npos; at = definition.find(std::string(" ") + mark, at + 1)) {
        const size_t start = definition.find(mark, at) + sizeof mark - 1;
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

}  // namespace

namespace {

// What the lookup shows first, as its blanked text; empty when nothing.
std::string first_shown(const char *path, const std::vector<std::string> *sorted,
                        const std::string &selection) {
    if (sorted != nullptr) {
        const std::vector<size_t> found = shown_lines(*sorted, selection);
        return found.empty() ? "" : blanked((*sorted)[found.front()]);
    }
    QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
    ResultEntry *results = lookup_word(path, first);
    std::string shown = results == nullptr ? "" : blanked(results->text);
    result_list_free(results);
    query_form_chain_free(first);
    return shown;
}

std::vector<std::string> file_lines(const char *path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int main(int argc, char *argv[]) {
    const bool in_memory = argc == 3 && std::string(argv[1]) == "--in-memory";
    if (argc != 2 && !in_memory) {
        std::fputs("Usage: coverage_probe [--in-memory] DICTIONARY < selections\n", stderr);
        return 2;
    }
    const char *path = argv[argc - 1];
    const auto lines = read_dictionary(path);
    const std::vector<std::string> sorted =
        in_memory ? file_lines(path) : std::vector<std::string>();
    std::string selection;
    while (std::getline(std::cin, selection)) {
        const std::string shown = first_shown(path, in_memory ? &sorted : nullptr, selection);
        if (shown.empty()) {
            std::cout << '\n';
            continue;
        }
        const auto found = lines.find(shown);
        std::cout << (found == lines.end() ? "?" : found->second.headword) << '\t'
                  << (found == lines.end() ? "" : found->second.lemmas) << '\n';
    }
    return 0;
}
