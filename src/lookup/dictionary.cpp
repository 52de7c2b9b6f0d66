// Opens the dictionary and searches it for a whole chain of forms in one pass.
#include "lookup/dictionary.h"

#include <langinfo.h>

#include <cstdlib>

#include "base/codeset_name.h"
#include "base/control_byte.h"
#include "base/default_path.h"
#include "lookup/chain_search.h"
#include "lookup/line_reader.h"
#include "lookup/lookup_reports.h"
#include "lookup/plain_letters.h"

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

// The same chain once more, for the word spelt with plain letters; its forms are the lookup's
// own and go with it.
ResultEntry *search_plain_letters(FILE *file, const QueryForm *word, const char *codeset,
                                  Apostrophes apostrophes) {
    QueryForm *plain = plain_letter_form(word, codeset);
    if (plain == nullptr) return nullptr;
    std::fseek(file, 0, SEEK_SET);
    ResultEntry *results = search_chain(reader, file, build_query_forms(plain, apostrophes));
    query_form_chain_free(plain);
    return results;
}

}  // namespace

ResultEntry *lookup_word(const char *dictionary_path, QueryForm *first_form) {
    const char *codeset = nl_langinfo(CODESET);
    const Apostrophes apostrophes =
        codeset_is_utf8(codeset) ? Apostrophes::typographic_as_ascii : Apostrophes::as_selected;
    const QueryForm *forms = build_query_forms(first_form, apostrophes);
    FILE *file =
        std::fopen(dictionary_path != nullptr ? dictionary_path : default_dictionary_path, "r");
    if (file == nullptr) {
        std::perror(fopen_call);
        std::exit(dictionary_open_failure_status);
    }
    ResultEntry *results = search_chain(reader, file, forms);
    if (results == nullptr) results = search_plain_letters(file, forms, codeset, apostrophes);
    std::fclose(file);
    blank_control_bytes(results);
    return results;
}
