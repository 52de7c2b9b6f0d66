// Makes and frees the entries of a result list.
#include "lookup/result_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lookup/lookup_reports.h"

// The size must include room for the NUL. Only next is set; the caller fills in the text and both
// lengths.
ResultEntry *result_entry_new(int32_t size) {
    auto *entry = static_cast<ResultEntry *>(std::malloc(sizeof(ResultEntry)));
    if (entry != nullptr) entry->text = static_cast<char *>(std::malloc(size));
    if (entry == nullptr || entry->text == nullptr) {
        std::perror(malloc_call);
        // Reached with no entry or with one lacking text; free accepts null, so one call serves
        // both cases.
        std::free(entry);
        return nullptr;
    }
    entry->next = nullptr;
    return entry;
}

ResultEntry *result_entry_from(const char *bytes, int32_t length, int32_t head_length) {
    ResultEntry *entry = result_entry_new(length + 1);
    if (entry == nullptr) return nullptr;
    std::memcpy(entry->text, bytes, static_cast<size_t>(length));
    entry->text[length] = '\0';
    entry->length = length;
    entry->head_length = head_length;
    return entry;
}

void result_list_free(ResultEntry *first) {
    while (first != nullptr) {
        // The link is read before its entry is freed. An empty list needs no special case.
        ResultEntry *next = first->next;
        std::free(first->text);
        std::free(first);
        first = next;
    }
}
