// One fgets scan per form, stopping by the same rules as the program's search.
#include "fgets_lookup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lookup/dictionary.h"

namespace {

// What one line means for the scan of one form: pass reads on, stop ends the scan without keeping
// the line, keep_exact counts it and reads on, and keep_prefix counts it and ends the scan.
enum class Verdict { pass, stop, keep_exact, keep_prefix };

// Relies on the file being sorted. For the form "cat", "cab" passes because b is below t, while
// "cow" stops the scan because o is above a.
Verdict classify(const char *line, int32_t line_length, const QueryForm &form, bool found_exact) {
    for (int32_t i = 0; i < form.length; ++i) {
        if (i >= line_length) return Verdict::pass;
        const auto byte = static_cast<unsigned char>(line[i]);
        const auto wanted = static_cast<unsigned char>(form.text[i]);
        if (byte == wanted) continue;
        // A byte outside 'A' to 'z' passes even when it is above the wanted one, so a UTF-8 letter
        // never ends the scan.
        if (byte < 'A' || byte > 'z' || byte < wanted) return Verdict::pass;
        return Verdict::stop;
    }
    if (form.length < line_length && line[form.length] == '\t') return Verdict::keep_exact;
    // A longer headword such as "cats" counts for "cat" only when the form permits prefixes and no
    // exact line came before.
    return form.exact != 0 || found_exact ? Verdict::stop : Verdict::keep_prefix;
}

int32_t scan_form(FILE *file, const QueryForm &form) {
    char line[8192];
    int32_t kept = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        const auto length = static_cast<int32_t>(std::strlen(line));
        const Verdict verdict = classify(line, length, form, kept > 0);
        if (verdict == Verdict::pass) continue;
        if (verdict == Verdict::stop) break;
        // The entry is built and freed at once; only the count leaves this function.
        ResultEntry *entry = result_entry_from(line, length, form.length);
        result_list_free(entry);
        ++kept;
        if (verdict == Verdict::keep_prefix) break;
    }
    return kept;
}

}  // namespace

FgetsLookup fgets_lookup(const char *path, const char *word) {
    const auto length = static_cast<int32_t>(std::strlen(word));
    QueryForm *first = query_form_from(word, length);
    FILE *file = std::fopen(path, "r");
    FgetsLookup result{0, 0, 0};
    for (QueryForm *form = build_query_forms(first); form != nullptr; form = form->next) {
        ++result.scans;
        result.entries = scan_form(file, *form);
        const long offset = std::ftell(file);
        // Each scan starts again from the top, so the farthest one counts: scans ending at 500 and
        // then 300 bytes leave 500.
        if (offset > result.stop_offset) result.stop_offset = offset;
        if (result.entries > 0) break;
        std::fseek(file, 0, SEEK_SET);
    }
    std::fclose(file);
    query_form_chain_free(first);
    return result;
}
