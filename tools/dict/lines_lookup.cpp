// Runs quillpop's own chain of forms and its scan of one form over lines in memory. A scan of a
// sorted file from the top passes over every line before the first that begins with the key's
// leading ASCII bytes, so each scan starts there.
#include "dict/lines_lookup.h"

#include <algorithm>

#include "lookup/form_scan.h"
#include "lookup/query_form.h"

namespace {

constexpr unsigned char first_high_byte = 128;

// A line that first differs from the key at a byte of 128 or more may end the scan before the
// key's place in the order, so the scan starts at the lines that agree with the bytes before it.
size_t scan_start(const std::vector<std::string> &sorted, const QueryForm &form) {
    int32_t ascii = 0;
    while (ascii < form.length && static_cast<unsigned char>(form.text[ascii]) < first_high_byte) {
        ++ascii;
    }
    const std::string_view key(form.text, ascii);
    return std::lower_bound(sorted.begin(), sorted.end(), key,
                            [](const std::string &line, std::string_view wanted) {
                                return std::string_view(line) < wanted;
                            }) -
           sorted.begin();
}

std::vector<size_t> lines_found(const std::vector<std::string> &sorted, const QueryForm &form) {
    std::vector<size_t> found;
    FormScan scan = form_scan_start(form.text, form.length, form.exact);
    for (size_t i = scan_start(sorted, form); scan.collecting && i < sorted.size(); ++i) {
        const ResultEntry *kept = scan.last;
        const DictionaryLine line{sorted[i].data(), static_cast<int32_t>(sorted[i].size())};
        form_scan_line(scan, line);
        if (scan.last != kept) found.push_back(i);
    }
    result_list_free(scan.first);
    return found;
}

}  // namespace

std::vector<size_t> shown_lines(const std::vector<std::string> &sorted,
                                std::string_view selection) {
    QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
    if (first == nullptr) return {};
    std::vector<size_t> found;
    for (const QueryForm *form = build_query_forms(first); form != nullptr && found.empty();
         form = form->next) {
        found = lines_found(sorted, *form);
    }
    query_form_chain_free(first);
    return found;
}
