// Recognises WordNet by the name Debian's dict-wn gives it, or by its own notice.
#include "dict/inflections/inflection_sources.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"
#include "dict/common/text_fold.h"
#include "dict/inflections/languages.h"
#include "dict/sources/article_reader.h"
#include "dict/sources/dictd_reader.h"
#include "dict/sources/sources.h"

namespace {

// Decides whether a dictd source is WordNet and which language its headwords are in. Both
// questions go to the file name first, since the info article costs a scan of the index and a read
// of the data. When the name does not settle it, info_article finds and reads that article, and
// its text is searched for the notice or its title is matched with the known languages. Nothing is
// kept between calls, so each one that needs the article reads it again.
constexpr char wordnet_index_name[] = "wn.index";
constexpr std::string_view info_headwords[] = {"00-database-info", "00databaseinfo"};
constexpr std::string_view notice_start = "WordNet ";
constexpr std::string_view notice_end = " Copyright";
constexpr std::string_view freedict_prefix = "freedict-";

bool is_info_headword(std::string_view headword) {
    return std::find(std::begin(info_headwords), std::end(info_headwords), headword) !=
           std::end(info_headwords);
}

// The info article's place in the data, read from its index line.
bool find_info_article(const std::string &index_path, ArticleRef &ref) {
    bool found = false;
    // The reader's own result is dropped: an index that cannot be read counts as one without an
    // info article.
    read_file_lines(
        index_path, {kept_article_bytes, kept_article_bytes}, [&](const SourceLine &line) {
            IndexLine parsed;
            // Each line sets found anew, so the scan has to stop at the first match, or the next
            // line would clear it.
            found = parse_index_line(line.kept, parsed) && is_info_headword(parsed.headword);
            if (found) {
                ref = {"", static_cast<uint64_t>(parsed.offset),
                       static_cast<uint64_t>(parsed.size)};
            }
            return !found;
        });
    return found;
}

bool carries_notice(std::string_view article) {
    for (size_t at = article.find(notice_start); at != std::string_view::npos;
         at = article.find(notice_start, at + 1)) {
        size_t end = at + notice_start.size();
        while (end < article.size() &&
               (std::isdigit(static_cast<unsigned char>(article[end])) || article[end] == '.')) {
            ++end;
        }
        if (end > at + notice_start.size() && article.substr(end).starts_with(notice_end)) {
            return true;
        }
    }
    return false;
}

// The context must be the std::string that info_article passes; the text is copied into it.
void keep_article(void *context, const ArticleRef &, std::string_view article) {
    static_cast<std::string *>(context)->assign(article);
}

// The kept start of the info article; empty when there is none or it cannot be read.
std::string info_article(const std::string &index_path) {
    ArticleRef ref;
    if (!find_info_article(index_path, ref)) return {};
    const std::string data_path = dictd_data_path(index_path);
    std::vector<ArticleRef> refs = {ref};
    std::string article;
    if (data_path.empty() || !read_articles(data_path.c_str(), refs, keep_article, &article)) {
        return {};
    }
    return article;
}

std::string_view file_name(std::string_view path) {
    const size_t slash = path.rfind('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1);
}

}  // namespace

bool is_wordnet_source(const std::string &path) {
    if (source_format(path) != SourceFormat::dictd) return false;
    // The name is compared first, so a wn.index is accepted without opening it.
    return file_name(path) == wordnet_index_name || carries_notice(info_article(path));
}

// For "freedict-deu-eng.index" the prefix goes and "deu" must be followed by a hyphen, so a longer
// word that merely begins with a code does not match.
std::string language_of_database(std::string_view path) {
    std::string_view name = file_name(path);
    if (name.starts_with(freedict_prefix)) name.remove_prefix(freedict_prefix.size());
    for (const Language &language : languages) {
        // The name must be longer than the code before the byte after the code is looked at.
        if (name.size() > language.code.size() && name.starts_with(language.code) &&
            name[language.code.size()] == '-') {
            return installed_hunspell(language);
        }
    }
    return {};
}

std::string language_of_title(std::string_view info_article) {
    // Some info articles repeat their own name on the first line.
    for (const std::string_view headword : info_headwords) {
        if (info_article.starts_with(headword)) {
            // In "00-database-info" followed by a newline, 17 bytes go. Without a newline, npos +
            // 1 wraps to 0 and nothing is removed.
            info_article.remove_prefix(std::min(info_article.size(), info_article.find('\n') + 1));
        }
    }
    const std::string_view title =
        trim_unicode_space(info_article.substr(0, info_article.find('\n')));
    for (const Language &language : languages) {
        if (!title.starts_with(language.name)) continue;
        const std::string_view rest = trim_unicode_space(title.substr(language.name.size()));
        // Trimming first lets both "German - English" and "French-English" match, while "Germanic"
        // leaves "ic" and is passed over.
        if (rest.starts_with('-')) return installed_hunspell(language);
    }
    return {};
}

std::string source_language(const std::string &path) {
    if (source_format(path) != SourceFormat::dictd) return {};
    const std::string by_name = language_of_database(path);
    // The info article is read only when the name gave no language.
    return by_name.empty() ? language_of_title(info_article(path)) : by_name;
}

// The choice of every source returns true without looking at the path; only the WordNet choice
// examines the source.
bool gets_inflections(const std::string &path, InflectionChoice choice) {
    switch (choice) {
        case InflectionChoice::wordnet:
            return is_wordnet_source(path);
        case InflectionChoice::every_source:
            return true;
        case InflectionChoice::none:
            break;
    }
    return false;
}
