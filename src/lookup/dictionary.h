// Search of the sorted headword<TAB>definition dictionary file.
#pragma once
#include <cstdint>
#include <cstdio>

#include "lookup/query_form.h"
#include "lookup/result_entry.h"

// Why nothing of the dictionary could be read.
enum class DictionaryFault { none, cannot_open, folder, not_regular_file };

struct LookupResult {
    ResultEntry *results;  // none when nothing matched, or when the dictionary has a fault
    DictionaryFault fault;
    int error_number;  // errno of the failed open, with cannot_open
};

LookupResult lookup_word(const char *dictionary_path, QueryForm *first_form);
