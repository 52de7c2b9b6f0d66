// Opens the dictionary and searches it for a whole chain of forms in one pass.
#include "lookup/dictionary.h"

#include <cstdlib>

#include "base/control_byte.h"
#include "base/default_path.h"
#include "lookup/chain_search.h"
#include "lookup/line_reader.h"
#include "lookup/lookup_reports.h"

namespace {

// One block for the whole process: a lookup never needs more than one reader at a time.
LineReader reader;

void blank_control_bytes(ResultEntry *results) {
    for (ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        for (char *byte = entry->text; *byte != '\0'; ++byte) {
            if (is_control_byte(static_cast<unsigned char>(*byte))) *byte = ' ';
        }
    }
}

}  // namespace

ResultEntry *lookup_word(const char *dictionary_path, QueryForm *first_form) {
    const QueryForm *forms = build_query_forms(first_form);
    FILE *file =
        std::fopen(dictionary_path != nullptr ? dictionary_path : default_dictionary_path, "r");
    if (file == nullptr) {
        std::perror(fopen_call);
        std::exit(dictionary_open_failure_status);
    }
    ResultEntry *results = search_chain(reader, file, forms);
    std::fclose(file);
    blank_control_bytes(results);
    return results;
}
