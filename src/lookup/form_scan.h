// The scan of the sorted dictionary for one query form, fed the file's lines in order.
#pragma once
#include <cstdint>

#include "lookup/line_reader.h"
#include "lookup/result_entry.h"

struct FormScan {
    const char *key;
    int32_t length;
    bool exact;          // only lines whose headword equals the key count
    bool found_exact;    // an exact line has been kept
    bool collecting;     // false once the scan would stop
    ResultEntry *first;  // the lines kept, in file order
    ResultEntry *last;
};

FormScan form_scan_start(const char *key, int32_t length, int32_t exact);
// Takes one line, already cut at its NUL; clears collecting where the scan alone would stop.
void form_scan_line(FormScan &scan, const DictionaryLine &line);
// True when the line cannot end the scan nor be kept: it differs from the key at its first byte
// and that byte is no letter or [\]^_` sorting after the key's. Reads only line.bytes[0].
bool form_scan_passes_first_byte(const FormScan &scan, unsigned char first_byte);
