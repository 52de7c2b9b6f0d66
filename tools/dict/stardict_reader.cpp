// Reads the .ifo settings and the .idx list of a StarDict dictionary and adds one line per
// article.
#include "dict/stardict_reader.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dict/article_reader.h"
#include "dict/report.h"
#include "dict/stardict_article.h"

namespace {

constexpr char ifo_suffix[] = ".ifo";
constexpr char ifo_magic[] = "StarDict's dict ifo file";
constexpr unsigned idx_chunk_bytes = 64 * 1024;

// Defaults hold when the .ifo leaves a setting out: 32-bit offsets, and empty types, which mean
// that each field carries its own type byte.
struct IfoSettings {
    int offset_bits = 32;
    std::string types;  // sametypesequence
};

// nullptr when the line is sound, else what is wrong with it.
const char *ifo_line_fault(const std::string &line, IfoSettings &settings) {
    const size_t equals = line.find('=');
    // An empty line passes, but any other line without an equals sign is a fault.
    if (equals == std::string::npos) return line.empty() ? nullptr : "not a setting";
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "sametypesequence") settings.types = value;
    // Unknown keys are ignored. The offset width is checked because parse_idx derives the length
    // of every entry from it, and a wrong width would misplace all entries after the first.
    if (key != "idxoffsetbits") return nullptr;
    if (value != "32" && value != "64") return "idxoffsetbits is neither 32 nor 64";
    settings.offset_bits = value == "64" ? 64 : 32;
    return nullptr;
}

bool read_ifo(const std::string &path, IfoSettings &settings) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        report_error("%s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[4096];
    const char *fault = nullptr;
    for (int line_number = 1;
         fault == nullptr && std::fgets(buffer, sizeof buffer, file) != nullptr; ++line_number) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        fault = line_number > 1     ? ifo_line_fault(line, settings)
                : line != ifo_magic ? "not a StarDict .ifo file"
                                    : nullptr;
        if (fault != nullptr) report_error("%s: line %d: %s", path.c_str(), line_number, fault);
    }
    std::fclose(file);
    return fault == nullptr;
}

// Appends the file's unpacked bytes to bytes. gzread passes uncompressed data through unchanged,
// so a plain .idx and an .idx.gz take the same path.
bool read_whole(const std::string &path, std::string &bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        report_error("%s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char chunk[idx_chunk_bytes];
    int got = 0;
    while ((got = gzread(file, chunk, idx_chunk_bytes)) > 0) bytes.append(chunk, got);
    int code = 0;
    // gzread gives 0 at the end of the data and a negative number on failure. The message must be
    // fetched before gzclose, which frees the state that holds it.
    if (got < 0) report_error("%s: %s", path.c_str(), gzerror(file, &code));
    gzclose(file);
    return got == 0;
}

uint64_t big_endian(std::string_view bytes) {
    uint64_t value = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended, which would set all the higher
    // bits. The bytes 00 00 01 02 give 258.
    for (const char byte : bytes) value = (value << 8) | static_cast<unsigned char>(byte);
    return value;
}

// Each entry: the headword and a NUL, the article's offset (32 or 64 bits) and its 32-bit
// size, both most significant byte first.
bool parse_idx(const std::string &path, std::string_view idx, int offset_bits,
               std::vector<ArticleRef> &refs) {
    // The offset plus the 4-byte size: 8 bytes for 32-bit offsets, 12 for 64-bit ones.
    const size_t number_bytes = offset_bits / 8 + 4;
    for (size_t at = 0; at < idx.size();) {
        const size_t end = idx.find('\0', at);
        // When a NUL is found, end is below idx.size(), so the subtraction can't wrap.
        if (end == std::string_view::npos || idx.size() - end - 1 < number_bytes) {
            report_error("%s: offset %zu: the entry is cut short", path.c_str(), at);
            return false;
        }
        const std::string_view numbers = idx.substr(end + 1, number_bytes);
        refs.push_back({std::string(idx.substr(at, end - at)),
                        big_endian(numbers.substr(0, number_bytes - 4)),
                        big_endian(numbers.substr(number_bytes - 4))});
        // With 32-bit offsets, "cat" at 0 has its NUL at 3 and its numbers at 4 to 11, so the next
        // entry starts at 12.
        at = end + 1 + number_bytes;
    }
    return true;
}

struct ArticleContext {
    LineSet *set;
    const char *data_path;
    const std::string *types;
};

// Callback for read_articles; context must point to an ArticleContext. The article's offset serves
// as its place, as a line number does for text glossaries.
void add_article(void *context, const ArticleRef &ref, std::string_view article) {
    auto &to = *static_cast<ArticleContext *>(context);
    const EntryPlace place{to.data_path, "offset", static_cast<int64_t>(ref.offset)};
    add_entry(*to.set, place, ref.headword, stardict_article_text(article, *to.types), false);
}

}  // namespace

// ifo_path must end in .ifo, since the last four characters are cut off without a check: "a/b.ifo"
// gives the base "a/b". The settings come first because parse_idx needs the offset width, and the
// whole index is parsed before any article is read, so a cut-short index adds nothing to set.
bool read_stardict(const std::string &ifo_path, LineSet &set) {
    const std::string base = ifo_path.substr(0, ifo_path.size() - (sizeof ifo_suffix - 1));
    IfoSettings settings;
    if (!read_ifo(ifo_path, settings)) return false;
    const std::string idx_path = first_readable({base + ".idx", base + ".idx.gz"});
    const std::string data_path = first_readable({base + ".dict.dz", base + ".dict"});
    if (idx_path.empty() || data_path.empty()) {
        report_error("%s: found no %s.%s beside it", ifo_path.c_str(), base.c_str(),
                     idx_path.empty() ? "idx" : "dict");
        return false;
    }
    std::string idx;
    std::vector<ArticleRef> refs;
    if (!read_whole(idx_path, idx) || !parse_idx(idx_path, idx, settings.offset_bits, refs)) {
        return false;
    }
    // The context only borrows its pointers; settings and data_path live until this function
    // returns.
    ArticleContext context{&set, data_path.c_str(), &settings.types};
    return read_articles(data_path.c_str(), refs, add_article, &context);
}
