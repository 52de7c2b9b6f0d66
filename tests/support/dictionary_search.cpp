// Reads every line in turn and hands each to the form's scan.
#include "dictionary_search.h"

#include "lookup/form_scan.h"

namespace {

// One block for the whole process, as the program has: a search needs one reader at a time.
LineReader reader;

}  // namespace

ResultEntry *search_dictionary(FILE *file, const char *text, int32_t length, int32_t exact) {
    line_reader_start(reader, file);
    FormScan scan = form_scan_start(text, length, key_match(exact));
    DictionaryLine line{};
    while (scan.collecting && read_dictionary_line(reader, line)) form_scan_line(scan, line);
    return scan.first;
}

std::vector<FoundEntry> take_entries(ResultEntry *first) {
    std::vector<FoundEntry> found;
    for (const ResultEntry *entry = first; entry != nullptr; entry = entry->next) {
        found.push_back({std::string(entry->text, entry->length), entry->head_length,
                         entry->text[entry->length] == '\0'});
    }
    result_list_free(first);
    return found;
}

bool read_dictionary_line(LineReader &reader, DictionaryLine &line) {
    if (!read_raw_line(reader, line)) return false;
    cut_at_nul(line);
    return true;
}
