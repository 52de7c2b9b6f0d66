// Streams the data file through a window that holds the current article, so that memory stays
// near the size of the largest article however large the data is.
#include "dict/article_reader.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dict/report.h"

namespace {

// Reads articles at known offsets from a file that it goes through only forward. read_articles
// sorts the references by offset and opens the file; for each reference, cover drops the bytes
// before the article from the DataWindow and reads chunks until the article's last byte is held,
// then sink gets a view of it. The sort is what lets dropped bytes stay dropped. The first failure
// is reported and ends the pass.
constexpr unsigned read_chunk_bytes = 64 * 1024;
constexpr int64_t progress_step_articles = 4096;

struct DataWindow {
    gzFile file = nullptr;
    std::string bytes;
    uint64_t start = 0;  // offset of bytes[0] in the data
};

// Drops at most what is held: an offset beyond the window empties it and moves start past those
// bytes only, so start stays the true offset of bytes[0].
void discard_before(DataWindow &window, uint64_t offset) {
    if (offset <= window.start) return;
    const uint64_t drop = std::min<uint64_t>(offset - window.start, window.bytes.size());
    window.bytes.erase(0, drop);
    window.start += drop;
}

// 1: the window holds [offset, end); 0: the data ends before end; -1: a read error.
int cover(DataWindow &window, uint64_t offset, uint64_t end) {
    char chunk[read_chunk_bytes];
    discard_before(window, offset);
    while (window.start + window.bytes.size() < end) {
        const int got = gzread(window.file, chunk, read_chunk_bytes);
        if (got < 0) return -1;
        if (got == 0) return 0;
        window.bytes.append(chunk, got);
        // Trimmed after each chunk too, so a gap between articles does not pile up in memory: from
        // an empty window at 0 with full chunks, offset 200000 drops three chunks whole and 3392
        // bytes of the fourth.
        discard_before(window, offset);
    }
    return 1;
}

bool report_cover_failure(DataWindow &window, const char *data_path, const ArticleRef &ref,
                          int covered) {
    // How far the data was read, counted after decompression; when covered is 0 this is its whole
    // length.
    const auto data_end = static_cast<unsigned long long>(window.start) + window.bytes.size();
    if (covered < 0) {
        int code = 0;
        const char *message = gzerror(window.file, &code);
        report_error("%s: offset %llu: %s", data_path, data_end,
                     code == Z_ERRNO ? std::strerror(errno) : message);
    } else {
        report_error(
            "%s: offset %llu: the article of \"%s\" (%llu bytes) runs past the end "
            "of the data at %llu",
            data_path, static_cast<unsigned long long>(ref.offset), ref.headword.c_str(),
            static_cast<unsigned long long>(ref.size), data_end);
    }
    return false;
}

bool pass_articles(DataWindow &window, const char *data_path, std::vector<ArticleRef> &refs,
                   ArticleSink sink, void *context) {
    const auto total = static_cast<int64_t>(refs.size());
    for (int64_t i = 0; i < total; ++i) {
        const ArticleRef &ref = refs[i];
        const int covered = cover(window, ref.offset, ref.offset + ref.size);
        if (covered != 1) return report_cover_failure(window, data_path, ref, covered);
        // window.start equals ref.offset here. The view points into window.bytes, which the next
        // cover call changes, so sink must copy what it wants to keep.
        sink(context, ref,
             std::string_view(window.bytes).substr(ref.offset - window.start, ref.size));
        if (i % progress_step_articles == 0) show_progress(data_path, i, total);
    }
    end_progress();
    return true;
}

}  // namespace

bool read_articles(const char *data_path, std::vector<ArticleRef> &refs, ArticleSink sink,
                   void *context) {
    std::stable_sort(refs.begin(), refs.end(),
                     [](const ArticleRef &a, const ArticleRef &b) { return a.offset < b.offset; });
    DataWindow window;
    // zlib passes a file without a gzip header through unchanged, so plain and compressed data
    // take the same path.
    window.file = gzopen(data_path, "rb");
    if (window.file == nullptr) {
        report_error("%s: %s", data_path, std::strerror(errno));
        return false;
    }
    const bool read = pass_articles(window, data_path, refs, sink, context);
    gzclose(window.file);
    return read;
}

std::string first_readable(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        if (access(name.c_str(), R_OK) == 0) return name;
    }
    return {};
}
