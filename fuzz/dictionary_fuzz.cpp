// Fuzzes search_dictionary and lookup_word on a fuzzed dictionary and form, against a plain
// reference search on sorted files and against one scan per form for the whole lookup.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/control_byte.h"
#include "dictionary_search.h"
#include "fuzz_input.h"
#include "lookup/dictionary.h"
#include "lookup/form_scan.h"
#include "lookup/line_reader.h"
#include "main/loop_decisions.h"

namespace {

constexpr uint8_t exact_flag = 1;
constexpr uint8_t sorted_flag = 2;
constexpr uint8_t padded_flag = 4;
// All five bits: such files are slow to search, so only one input in 32 has them.
constexpr uint8_t repeated_flags = 8 | 16 | 32 | 64 | 128;
constexpr uint32_t padding_shift_limit = 16384;
constexpr size_t padding_line_bytes = 8001;

using Entries = std::vector<FoundEntry>;

// The lines as the search sees them: each with its newline, cut to its first max_line_bytes
// bytes (the rest of a longer line is dropped), then cut at its first NUL.
std::vector<std::string> lines_of(const std::string &file) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < file.size();) {
        const size_t newline = file.find('\n', start);
        const size_t end = newline == std::string::npos ? file.size() : newline + 1;
        std::string line = file.substr(start, std::min<size_t>(end - start, max_line_bytes));
        lines.push_back(line.substr(0, line.find('\0')));
        start = end;
    }
    return lines;
}

// The lines sorted in unsigned byte order, the last newline kept where the file had one.
std::string sorted_file(const std::string &file) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t newline; (newline = file.find('\n', start)) != std::string::npos;) {
        lines.push_back(file.substr(start, newline - start));
        start = newline + 1;
    }
    const bool ends_in_newline = start == file.size();
    if (!ends_in_newline) lines.push_back(file.substr(start));
    std::sort(lines.begin(), lines.end(), sorts_before);
    std::string sorted;
    for (size_t i = 0; i < lines.size(); ++i) {
        sorted += lines[i];
        if (i + 1 < lines.size() || ends_in_newline) sorted += '\n';
    }
    return sorted;
}

bool begins_with(const std::string &line, const std::string &key) {
    return line.compare(0, key.size(), key) == 0 && line.size() >= key.size();
}

bool is_exact_line(const std::string &line, const std::string &key) {
    return begins_with(line, key) && line.size() > key.size() && line[key.size()] == '\t';
}

// On a sorted file the lines that begin with the key stand together: the exact ones up to the
// first other one or up to as many as a form keeps, or else, without exact, that first other
// one.
Entries reference_search(const std::vector<std::string> &lines, const std::string &key,
                         bool exact) {
    Entries found;
    const auto key_length = static_cast<int32_t>(key.size());
    for (const std::string &line : lines) {
        if (!begins_with(line, key)) continue;
        const bool exact_line = is_exact_line(line, key);
        if (exact_line || (found.empty() && !exact)) {
            found.push_back({line, key_length});
        }
        if (!exact_line || found.size() == max_kept_lines) break;
    }
    return found;
}

Entries search(const std::string &file, const std::string &key, int32_t exact) {
    // fmemopen refuses an empty buffer.
    FILE *stream = file.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(const_cast<char *>(file.data()), file.size(), "r");
    FUZZ_CHECK(stream != nullptr);
    Entries found = take_entries(
        search_dictionary(stream, key.data(), static_cast<int32_t>(key.size()), exact));
    std::fclose(stream);
    return found;
}

// Every entry is one of the lines, in file order, with the key as its headword; all but a
// final prefix line, the only entry then, are exact lines.
void check_entries(const Entries &found, const std::vector<std::string> &lines,
                   const std::string &key, bool exact) {
    auto line = lines.begin();
    for (const FoundEntry &entry : found) {
        FUZZ_CHECK(entry.ends_in_nul && entry.text.size() <= max_line_bytes);
        FUZZ_CHECK(entry.text.find('\0') == std::string::npos);
        FUZZ_CHECK(entry.head_length == static_cast<int32_t>(key.size()));
        FUZZ_CHECK(begins_with(entry.text, key));
        line = std::find(line, lines.end(), entry.text);
        FUZZ_CHECK(line != lines.end());
        ++line;
        if (!is_exact_line(entry.text, key)) FUZZ_CHECK(!exact && found.size() == 1);
    }
}

void check_search(const std::string &file, const std::string &key, bool exact, bool sorted) {
    const std::vector<std::string> lines = lines_of(file);
    const Entries found = search(file, key, exact ? 1 : 0);
    check_entries(found, lines, key, exact);
    if (sorted) FUZZ_CHECK(found == reference_search(lines, key, exact));
}

std::string blanked(std::string text) {
    for (char &byte : text) {
        if (is_control_byte(static_cast<unsigned char>(byte))) byte = ' ';
    }
    return text;
}

// The whole lookup equals one scan per form, in chain order, until a form finds lines.
void check_lookup(const std::string &file, const std::string &word) {
    static const std::string path = "/tmp/quillpop-dictionary-fuzz-" + std::to_string(getpid());
    FILE *out = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    QueryForm *first = query_form_from(word.data(), static_cast<int32_t>(word.size()));
    const Entries looked_up = take_entries(lookup_word(path.c_str(), first).results);
    std::remove(path.c_str());
    Entries expected;
    for (const QueryForm *form = first; form != nullptr && expected.empty(); form = form->next) {
        expected = search(file, std::string(form->text, form->length), form->exact);
    }
    query_form_chain_free(first);
    for (FoundEntry &entry : expected) entry.text = blanked(entry.text);
    for (const FoundEntry &entry : looked_up) {
        FUZZ_CHECK(entry.ends_in_nul && entry.text.size() <= max_line_bytes);
    }
    FUZZ_CHECK(looked_up == expected);
}

// Lines of control bytes that put the dictionary's own lines near the end of the reader's first
// block: shift bytes before it.
std::string padding(uint32_t shift) {
    std::string lines;
    for (size_t left = line_reader_block_bytes - shift; left > 0;) {
        const size_t line = std::min(left, padding_line_bytes);
        lines += line > 1 ? "\x01" + std::string(line - 2, '\x02') + "\n" : "\n";
        left -= line;
    }
    return lines;
}

}  // namespace

// About as many exact lines for the key as a form keeps.
std::string repeated_lines(const std::string &key, uint32_t more) {
    std::string lines;
    for (uint32_t n = max_kept_lines - 1 + more; n > 0; --n) lines += key + "\t\n";
    return lines;
}

// Input: flags, with padded_flag two bytes of shift, with repeated_flags a byte, the key's
// length, the key, then the dictionary.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    const bool padded = (flags & padded_flag) != 0;
    const auto shift = padded ? static_cast<uint32_t>(input.number(2) % padding_shift_limit) : 0;
    const bool repeated = (flags & repeated_flags) == repeated_flags;
    const uint32_t more = repeated ? input.byte() % 3 : 0;
    const std::string key = input.bytes(input.byte());
    std::string file = input.rest();
    if (repeated) file = repeated_lines(key, more) + file;
    if (padded) file = padding(shift) + file;
    const bool sorted = (flags & sorted_flag) != 0;
    if (sorted) file = sorted_file(file);
    check_search(file, key, (flags & exact_flag) != 0, sorted);
    if (is_word(static_cast<int32_t>(key.size()))) check_lookup(file, key);
    return 0;
}
