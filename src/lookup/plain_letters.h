// The last resort of a lookup: the word spelt with plain ASCII letters (café → cafe).
#pragma once
#include "lookup/query_form.h"

// The text of the form reduced by the locale's ASCII transliteration (é → e, ß → ss, Å → A),
// from the codeset the form is in; none when that changes nothing, or leaves a character it
// cannot spell (it would stand as "?").
QueryForm *plain_letter_form(const QueryForm *form, const char *codeset);
