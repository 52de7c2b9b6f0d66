// Reads a dictd index, leaves out the database's own metadata and adds one line per article.
#include "dict/sources/dictd_reader.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/line_limit.h"
#include "dict/common/report.h"
#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"
#include "dict/common/text_fold.h"
#include "dict/sources/article_headword.h"
#include "dict/sources/article_reader.h"
#include "dict/sources/gcide_notation.h"

namespace {

constexpr char index_suffix[] = ".index";
constexpr std::string_view metadata_prefixes[] = {"00-database", "00database"};
// Present when dictd kept the keys as the headwords are spelled.
constexpr std::string_view allchars_keys[] = {"00-database-allchars", "00databaseallchars"};
constexpr std::string_view short_name_keys[] = {"00-database-short", "00databaseshort"};
constexpr int max_number_digits = 10;  // 60 bits, far past any data file

using Range = std::pair<uint64_t, uint64_t>;

// NAME of NAME.index.
std::string index_base(const std::string &index_path) {
    // The suffix is removed by length alone, without a comparison, so the path must end in it.
    return index_path.substr(0, index_path.size() - (sizeof index_suffix - 1));
}

bool is_metadata(std::string_view headword) {
    return std::any_of(std::begin(metadata_prefixes), std::end(metadata_prefixes),
                       [&](std::string_view prefix) { return headword.starts_with(prefix); });
}

struct IndexRead {
    std::vector<ArticleRef> refs;
    std::vector<Range> metadata;
    bool allchars = false;
    bool keys_folded = true;             // so far no key that folding would have changed
    std::vector<ArticleRef> short_name;  // the database's short name, when it has one
};

bool is_short_name_key(std::string_view key) {
    return std::find(std::begin(short_name_keys), std::end(short_name_keys), key) !=
           std::end(short_name_keys);
}

// Metadata keys are kept out of the folding test: the hyphens in a key such as "00-database-info"
// would otherwise mark the index as unfolded.
void note_key(IndexRead &read, std::string_view key) {
    if (is_metadata(key)) {
        read.allchars =
            read.allchars || std::find(std::begin(allchars_keys), std::end(allchars_keys), key) !=
                                 std::end(allchars_keys);
    } else {
        read.keys_folded = read.keys_folded && is_folded_key(key);
    }
}

// Reports a line that is not an index line or whose article is not sound, and returns false.
bool add_index_line(IndexRead &read, const std::string &index_path, std::string_view text,
                    int64_t line_number) {
    IndexLine parsed;
    if (!parse_index_line(text, parsed)) {
        report("%s: line %lld: not an index line (headword, tab, offset, tab, size)",
               index_path.c_str(), static_cast<long long>(line_number));
        return false;
    }
    const ArticleRef ref{std::string(parsed.headword), static_cast<uint64_t>(parsed.offset),
                         static_cast<uint64_t>(parsed.size), line_number};
    if (!claim_is_sound(index_path.c_str(), "line", ref)) return false;
    note_key(read, parsed.headword);
    if (is_metadata(parsed.headword)) {
        read.metadata.emplace_back(ref.offset, ref.size);
        if (is_short_name_key(parsed.headword) && read.short_name.empty()) {
            read.short_name.push_back(ref);
        }
    } else {
        read.refs.push_back(ref);
    }
    return true;
}

bool read_index_lines(FILE *file, const std::string &index_path, IndexRead &read) {
    int64_t line_number = 0;
    bool sound = true;
    const std::string fault = read_source_lines(
        file, {kept_article_bytes, kept_article_bytes}, [&](const SourceLine &line) {
            sound = add_index_line(read, index_path, line.kept, ++line_number);
            return sound;
        });
    if (fault.empty()) return sound;
    report("%s: line %lld: %s", index_path.c_str(), static_cast<long long>(line_number) + 1,
           fault.c_str());
    return false;
}

// Some databases give their metadata articles further names, such as 00-gcide-short.
void drop_metadata_aliases(IndexRead &read) {
    // binary_search needs this order. A reference is dropped only when both its offset and its
    // size equal those of a metadata article; sharing just the offset keeps it.
    std::sort(read.metadata.begin(), read.metadata.end());
    std::erase_if(read.refs, [&](const ArticleRef &ref) {
        return std::binary_search(read.metadata.begin(), read.metadata.end(),
                                  Range(ref.offset, ref.size));
    });
}

struct ArticleContext {
    LineSet *set;
    const char *index_path;
    const char *data_path;
    bool folded_keys;
    bool gcide;
};

void keep_article(void *context, const ArticleRef &, std::string_view article) {
    static_cast<std::string *>(context)->assign(article);
}

// By its index's name, else by the short name that its data gives.
bool is_gcide(const std::string &index_path, const std::string &data_path, IndexRead &read) {
    if (is_gcide_index_name(index_path)) return true;
    std::string short_name;
    return !read.short_name.empty() &&
           read_articles(data_path.c_str(), read.short_name, keep_article, &short_name) &&
           is_gcide_title(short_name);
}

// A folded key only finds the article: the line goes under the headword that the article's
// first line spells, which leaves the article without it.
bool add_under_own_headword(ArticleContext &to, const EntryPlace &place, const ArticleRef &ref,
                            std::string_view article, DefinitionRead read) {
    // One byte past the line limit tells a longer first line from one that ends there.
    const std::string_view start = article.substr(0, max_line_bytes + 1);
    const ArticleHeadword own = article_headword(start.substr(0, start.find('\n')), ref.headword);
    if (own.spelling.empty()) return false;
    if (!own.names_key) ++to.set->other_headword_keys;
    article.remove_prefix(own.end);
    add_entry(*to.set, place, own.spelling, article, Braces::dropped, read,
              HeadwordCase::as_spelled);
    return true;
}

// dictd articles begin with a line that repeats the headword; it is left out when it adds
// nothing, so that the pop-up shows the headword once. One longer than a line is no headword.
void add_article(void *context, const ArticleRef &ref, std::string_view article) {
    auto &to = *static_cast<ArticleContext *>(context);
    const DefinitionRead read = definition_read(article.size(), ref.size);
    const EntryPlace place{to.index_path, "line", ref.entry, to.data_path,
                           static_cast<int64_t>(ref.offset)};
    if (to.gcide) {
        add_gcide_article(*to.set, place, ref.headword, article, read);
        return;
    }
    if (to.folded_keys && add_under_own_headword(to, place, ref, article, read)) return;
    const size_t newline = article.substr(0, max_line_bytes).find('\n');
    if (newline < static_cast<size_t>(max_line_bytes) &&
        equal_ignoring_ascii_case(fold_text(article.substr(0, newline), Braces::dropped),
                                  fold_text(ref.headword, Braces::dropped))) {
        article.remove_prefix(newline + 1);
    }
    add_entry(*to.set, place, ref.headword, article, Braces::dropped, read);
}

}  // namespace

int64_t decode_dictd_number(std::string_view digits) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Valid numbers are never negative, so -1 can stand for an empty, overlong or malformed one.
    if (digits.empty() || digits.size() > max_number_digits) return -1;
    int64_t value = 0;
    for (const char digit : digits) {
        const size_t at = alphabet.find(digit);
        if (at == std::string_view::npos) return -1;
        // The first digit weighs most: "BA" is 1 * 64 + 0 = 64 and "Ab" is 0 * 64 + 27 = 27. Ten
        // digits stay below 2^60, so the sum cannot overflow.
        value = value * 64 + static_cast<int64_t>(at);
    }
    return value;
}

bool parse_index_line(std::string_view line, IndexLine &parsed) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t first_tab = line.find('\t');
    // When there is no first tab, npos + 1 wraps to 0 and this search finds nothing either; the
    // test below rejects both cases.
    const size_t second_tab = line.find('\t', first_tab + 1);
    if (first_tab == std::string_view::npos || second_tab == std::string_view::npos) {
        return false;
    }
    // Columns after the size are ignored; without a third tab, min turns npos into the line's
    // length.
    const size_t end = std::min(line.find('\t', second_tab + 1), line.size());
    parsed.headword = line.substr(0, first_tab);
    parsed.offset = decode_dictd_number(line.substr(first_tab + 1, second_tab - first_tab - 1));
    parsed.size = decode_dictd_number(line.substr(second_tab + 1, end - second_tab - 1));
    // parsed is filled in even when this is false, so its numbers count only after true.
    return parsed.offset >= 0 && parsed.size >= 0;
}

std::string dictd_data_path(const std::string &index_path) {
    return data_file_beside(index_base(index_path));
}

bool read_dictd(const std::string &index_path, LineSet &set) {
    IndexRead read;
    const bool parsed = with_source_file(index_path, [&](FILE *file) {
        note_input(set, index_path);
        return read_index_lines(file, index_path, read);
    });
    if (!parsed) return false;
    const std::string data_path = dictd_data_path(index_path);
    if (data_path.empty()) {
        const std::string base = index_base(index_path);
        report("%s: found neither %s.dict.dz nor %s.dict beside it", index_path.c_str(),
               base.c_str(), base.c_str());
        return false;
    }
    note_input(set, data_path);
    drop_metadata_aliases(read);
    ArticleContext context{&set, index_path.c_str(), data_path.c_str(),
                           !read.allchars && read.keys_folded,
                           is_gcide(index_path, data_path, read)};
    return read_articles(data_path.c_str(), read.refs, add_article, &context);
}
