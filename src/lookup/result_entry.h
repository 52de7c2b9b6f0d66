// One item to draw in the pop-up: a dictionary line or a message.
#pragma once
#include <cstdint>

struct ResultEntry {
    int32_t length;       // bytes of text to draw
    int32_t head_length;  // leading bytes drawn as the headword
    char *text;           // NUL-terminated, owned by the entry
    ResultEntry *next;
};

ResultEntry *result_entry_new(int32_t size);
// An entry that owns a copy of the length bytes, with a NUL after them; none after "malloc".
ResultEntry *result_entry_from(const char *bytes, int32_t length, int32_t head_length);
// Frees every entry of the list and its text.
void result_list_free(ResultEntry *first);
