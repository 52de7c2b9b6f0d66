// Candidate forms of a looked-up word: trimmed, lower-cased, English endings removed.
#pragma once
#include <cstdint>

struct QueryForm {
    int32_t length;
    char *text;     // length bytes and a NUL, owned by the form
    int32_t exact;  // 1: headword must equal the form; 0: may begin with it
    QueryForm *next;
};

constexpr int32_t max_query_forms = 10;

// In a UTF-8 locale, the forms after the selection itself read its typographic apostrophes
// (’ ‘ ʼ) as the ASCII one, which is how dictionaries spell them.
enum class Apostrophes { as_selected, typographic_as_ascii };

QueryForm *query_form_new(int32_t length);
// A form that owns a copy of the length bytes, with a NUL after them; none after "malloc".
QueryForm *query_form_from(const char *bytes, int32_t length);
void query_form_free(QueryForm *form);
// Frees the form and every form linked behind it.
void query_form_chain_free(QueryForm *first);
QueryForm *build_query_forms(QueryForm *first_form,
                             Apostrophes apostrophes = Apostrophes::as_selected);
