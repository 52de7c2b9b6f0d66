// Reads a user's glossary of headword<TAB>definition lines; blank lines are skipped.
#include "dict/sources/text_reader.h"

#include <cstdio>
#include <string_view>

#include "dict/common/report.h"
#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"
#include "dict/common/text_fold.h"

namespace {

// nullptr when the line is sound, else what is wrong with it.
const char *line_fault(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) return "a NUL byte";
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return "no tab between headword and definition";
    // A line that starts with a tab, or has only blanks before it, fails here, since the test runs
    // on the folded and trimmed headword.
    if (trim_unicode_space(fold_text(line.substr(0, tab), Braces::kept)).empty()) {
        return "an empty headword";
    }
    return nullptr;
}

// The callback returns false to stop at the first bad line; entries added from earlier lines are
// not taken back here.
bool read_glossary_lines(FILE *file, const std::string &path, LineSet &set) {
    int64_t line_number = 0;
    std::string fault;
    // Editors of several systems end lines with CR LF, LF or CR alone.
    const std::string read_fault = read_source_lines(
        file, {kept_article_bytes, max_article_bytes, true}, [&](const SourceLine &line) {
            std::string_view text = line.kept;
            // The increment stands left of && so that it runs for every line, blank ones included,
            // which keeps reported numbers true to the file.
            if (++line_number == 1 && text.starts_with(utf8_byte_order_mark)) {
                text.remove_prefix(utf8_byte_order_mark.size());
            }
            // This must come before line_fault, which would reject an empty line for having no
            // tab.
            if (trim_unicode_space(fold_text(text, Braces::kept)).empty()) return true;
            if (const char *line_wrong = line_fault(text)) {
                fault = line_wrong;
                return false;
            }
            // Only the first tab splits: "a<TAB>b<TAB>c" gives headword "a" and definition
            // "b<TAB>c". line_fault has already ruled out npos.
            const size_t tab = text.find('\t');
            add_entry(set, {path.c_str(), "line", line_number}, text.substr(0, tab),
                      text.substr(tab + 1), Braces::kept,
                      definition_read(line.kept.size(), line.length));
            return true;
        });
    if (fault.empty() && !read_fault.empty()) {
        fault = read_fault;
        ++line_number;
    }
    if (!fault.empty()) {
        report("%s: line %lld: %s", path.c_str(), static_cast<long long>(line_number),
               fault.c_str());
    }
    return fault.empty();
}

}  // namespace

bool read_text(const std::string &path, LineSet &set) {
    return with_source_file(path, [&](FILE *file) {
        note_input(set, path);
        return read_glossary_lines(file, path, set);
    });
}
