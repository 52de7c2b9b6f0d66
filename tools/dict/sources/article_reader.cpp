// Streams the data file through a window that holds the kept part of the current article, so
// that memory stays bounded however large the data or the articles it is said to hold.
#include "dict/sources/article_reader.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "dict/common/report.h"
#include "dict/common/source_limits.h"
#include "dict/sources/data_stream.h"

namespace {

constexpr unsigned read_chunk_bytes = 64 * 1024;
constexpr int64_t progress_step_articles = 4096;

struct DataWindow {
    DataStream stream;
    std::string bytes;
    uint64_t start = 0;  // offset of bytes[0] in the data
    char chunk[read_chunk_bytes];
};

void discard_before(DataWindow &window, uint64_t offset) {
    if (offset <= window.start) return;
    const uint64_t drop = std::min<uint64_t>(offset - window.start, window.bytes.size());
    window.bytes.erase(0, drop);
    window.start += drop;
}

// 1: the window holds [offset, end); 0: the data ends before end; -1: a read error, reported.
int cover(DataWindow &window, uint64_t offset, uint64_t end) {
    discard_before(window, offset);
    while (window.start + window.bytes.size() < end) {
        const int got = read_data(window.stream, window.chunk, read_chunk_bytes);
        if (got <= 0) return got;
        window.bytes.append(window.chunk, got);
        discard_before(window, offset);
    }
    return 1;
}

bool report_past_end(const DataWindow &window, const ArticleRef &ref, uint64_t end) {
    report(
        "%s: offset %llu: the article of \"%s\" (%llu bytes) runs past the end of the data at "
        "%llu",
        window.stream.path.c_str(), static_cast<unsigned long long>(ref.offset),
        ref.headword.c_str(), static_cast<unsigned long long>(ref.size),
        static_cast<unsigned long long>(end));
    return false;
}

// A plain file's size bounds every claim before a byte is read; a pipe or a device, which may
// never end, is read only as far as the articles go on without a gap longer than any article.
bool claims_fit(const DataWindow &window, const std::vector<ArticleRef> &refs) {
    const DataStream &stream = window.stream;
    uint64_t claimed_end = 0;
    for (const ArticleRef &ref : refs) {
        const uint64_t end = ref.offset + ref.size;
        if (stream.regular && !stream.compressed && end > stream.file_bytes) {
            return report_past_end(window, ref, stream.file_bytes);
        }
        if (!stream.regular && ref.offset > claimed_end + max_article_bytes) {
            report(
                "%s: offset %llu: the article of \"%s\" lies %llu bytes past the end of "
                "the articles before it, further than a pipe or a device is read",
                stream.path.c_str(), static_cast<unsigned long long>(ref.offset),
                ref.headword.c_str(), static_cast<unsigned long long>(ref.offset - claimed_end));
            return false;
        }
        claimed_end = std::max(claimed_end, end);
    }
    return true;
}

// Only the kept start of each article is read, but the data must hold all of every one.
bool pass_articles(DataWindow &window, std::vector<ArticleRef> &refs, ArticleSink sink,
                   void *context) {
    if (!claims_fit(window, refs)) return false;
    const auto total = static_cast<int64_t>(refs.size());
    const ArticleRef *furthest = nullptr;
    for (int64_t i = 0; i < total; ++i) {
        const ArticleRef &ref = refs[i];
        const uint64_t kept = std::min(ref.size, kept_article_bytes);
        const int covered = cover(window, ref.offset, ref.offset + kept);
        if (covered < 0) return false;
        if (covered == 0) return report_past_end(window, ref, window.stream.position);
        sink(context, ref, std::string_view(window.bytes).substr(ref.offset - window.start, kept));
        if (furthest == nullptr || ref.offset + ref.size > furthest->offset + furthest->size) {
            furthest = &ref;
        }
        if (i % progress_step_articles == 0) show_progress(window.stream.path.c_str(), i, total);
    }
    end_progress();
    if (furthest == nullptr) return true;
    const uint64_t end = furthest->offset + furthest->size;
    const int covered = cover(window, end, end);
    return covered > 0 ||
           (covered == 0 && report_past_end(window, *furthest, window.stream.position));
}

}  // namespace

bool claim_is_sound(const char *index_path, const char *unit, const ArticleRef &ref) {
    std::string fault;
    if (ref.size > max_article_bytes) {
        fault = "more than the limit of " + std::to_string(max_article_bytes);
    } else if (ref.offset > std::numeric_limits<uint64_t>::max() - ref.size) {
        fault = "ending past the largest offset a file can have";
    }
    if (fault.empty()) return true;
    report("%s: %s %lld: the article of \"%s\" claims %llu bytes at offset %llu, %s", index_path,
           unit, static_cast<long long>(ref.entry), ref.headword.c_str(),
           static_cast<unsigned long long>(ref.size), static_cast<unsigned long long>(ref.offset),
           fault.c_str());
    return false;
}

bool read_articles(const char *data_path, std::vector<ArticleRef> &refs, ArticleSink sink,
                   void *context) {
    std::stable_sort(refs.begin(), refs.end(),
                     [](const ArticleRef &a, const ArticleRef &b) { return a.offset < b.offset; });
    auto window = std::make_unique<DataWindow>();
    if (!open_data(window->stream, data_path)) return false;
    const bool read = pass_articles(*window, refs, sink, context);
    close_data(window->stream);
    return read;
}

std::string first_readable(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        if (access(name.c_str(), R_OK) == 0) return name;
    }
    return {};
}

std::string data_file_beside(const std::string &base) {
    return first_readable({base + ".dict.dz", base + ".dict"});
}
