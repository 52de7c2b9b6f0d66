// Opens the dictionary and searches it for a whole chain of forms in one pass.
#include "lookup/dictionary.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <cerrno>

#include "base/codeset_name.h"
#include "base/control_byte.h"
#include "base/default_path.h"
#include "lookup/chain_search.h"
#include "lookup/line_reader.h"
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

// Told before the file is opened: opening a FIFO with no writer would wait for one, and a
// folder or a device would be read without end or without sense. A path that cannot be looked
// at is left to fopen, which says why.
DictionaryFault file_fault(const char *path) {
    struct stat status {};
    if (stat(path, &status) != 0) return DictionaryFault::none;
    if (S_ISDIR(status.st_mode)) return DictionaryFault::folder;
    if (!S_ISREG(status.st_mode)) return DictionaryFault::not_regular_file;
    return DictionaryFault::none;
}

}  // namespace

LookupResult lookup_word(const char *dictionary_path, QueryForm *first_form) {
    const char *codeset = nl_langinfo(CODESET);
    const Apostrophes apostrophes =
        codeset_is_utf8(codeset) ? Apostrophes::typographic_as_ascii : Apostrophes::as_selected;
    const QueryForm *forms = build_query_forms(first_form, apostrophes);
    const char *path = dictionary_path != nullptr ? dictionary_path : default_dictionary_path;
    const DictionaryFault fault = file_fault(path);
    if (fault != DictionaryFault::none) return {nullptr, fault, 0};
    FILE *file = std::fopen(path, "r");
    if (file == nullptr) return {nullptr, DictionaryFault::cannot_open, errno};
    ResultEntry *results = search_chain(reader, file, forms);
    if (results == nullptr) results = search_plain_letters(file, forms, codeset, apostrophes);
    std::fclose(file);
    blank_control_bytes(results);
    return {results, DictionaryFault::none, 0};
}
