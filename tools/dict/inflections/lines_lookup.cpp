// Runs quillpop's own chain of forms and its scan of one form over lines in memory. The scan
// keeps only lines that begin with the key, and every line that sorts before the key differs
// from it first at a smaller byte, which the scan passes over; so the lines that begin with the
// key, which stand together, decide what the scan finds, and only they are scanned.
#include "dict/inflections/lines_lookup.h"

#include <algorithm>

#include "base/byte_order.h"
#include "lookup/form_scan.h"
#include "lookup/query_form.h"

namespace {

template <typename Line>
std::vector<size_t> lines_found(const std::vector<Line> &sorted, const QueryForm &form) {
    const std::string_view key(form.text, form.length);
    std::vector<size_t> found;
    FormScan scan = form_scan_start(form.text, form.length, key_match(form.exact));
    auto line = std::lower_bound(
        sorted.begin(), sorted.end(), key,
        [](const Line &line, std::string_view wanted) { return sorts_before(line, wanted); });
    for (; scan.collecting && line != sorted.end() && line->starts_with(key); ++line) {
        const ResultEntry *kept = scan.last;
        form_scan_line(scan, {line->data(), static_cast<int32_t>(line->size())});
        if (scan.last != kept) found.push_back(static_cast<size_t>(line - sorted.begin()));
    }
    result_list_free(scan.first);
    return found;
}

template <typename Line>
std::vector<size_t> shown(const std::vector<Line> &sorted, std::string_view selection) {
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

}  // namespace

std::vector<size_t> shown_lines(const std::vector<std::string> &sorted,
                                std::string_view selection) {
    return shown(sorted, selection);
}

std::vector<size_t> shown_lines(const std::vector<std::string_view> &sorted,
                                std::string_view selection) {
    return shown(sorted, selection);
}
