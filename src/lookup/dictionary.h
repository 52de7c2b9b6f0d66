// Search of the sorted headword<TAB>definition dictionary file.
#pragma once
#include <cstdint>
#include <cstdio>

#include "lookup/query_form.h"
#include "lookup/result_entry.h"

constexpr int dictionary_open_failure_status = 255;

ResultEntry *lookup_word(const char *dictionary_path, QueryForm *first_form);
