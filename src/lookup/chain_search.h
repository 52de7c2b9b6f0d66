// One pass over the dictionary that searches for every form of a chain at once.
#pragma once
#include <cstdio>

#include "lookup/line_reader.h"
#include "lookup/query_form.h"
#include "lookup/result_entry.h"

// Returns the lines of the first form, in chain order, that would find any if each form were
// scanned alone from the top, and reads no further than needed to know it.
ResultEntry *search_chain(LineReader &reader, FILE *file, const QueryForm *forms);
