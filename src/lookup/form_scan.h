// The scan of the sorted dictionary for one query form, fed the file's lines in order.
#pragma once
#include <cstdint>

#include "lookup/line_reader.h"
#include "lookup/result_entry.h"

// The pop-up is at most 32767 pixels high, 10 + 14 for each line, and every kept line takes at
// least one: lines past this many are never seen, so a form stops when it has them. Lookup comes
// before the pop-up and cannot use its constants; the pop-up checks the number against them.
constexpr int32_t max_kept_lines = 2339;

// Which lines a form's scan keeps: those whose headword equals the key, or those that begin
// with it (a QueryForm's exact: 1 or 0).
enum class KeyMatch { equals, begins_with };
constexpr KeyMatch key_match(int32_t exact) {
    return exact != 0 ? KeyMatch::equals : KeyMatch::begins_with;
}

struct FormScan {
    const char *key;
    int32_t length;
    KeyMatch match;
    bool found_exact;    // an exact line has been kept
    bool collecting;     // false once the scan would stop, or has max_kept_lines
    int32_t kept;        // lines in the list
    ResultEntry *first;  // the lines kept, in file order
    ResultEntry *last;
};

FormScan form_scan_start(const char *key, int32_t length, KeyMatch match);
// Takes one line, already cut at its NUL; clears collecting where the scan alone would stop.
void form_scan_line(FormScan &scan, const DictionaryLine &line);
// True when a line that begins with first_byte can neither end the scan nor be kept: that byte
// differs from the key's first and is no letter or [\]^_` sorting after it. The rest of the line
// need not be read.
bool form_scan_passes_first_byte(const FormScan &scan, unsigned char first_byte);
