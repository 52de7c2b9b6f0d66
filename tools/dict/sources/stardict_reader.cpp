// Reads the .ifo settings, the .syn synonyms and the .idx list of a StarDict dictionary and
// adds one line per article and synonym.
#include "dict/sources/stardict_reader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

#include "dict/common/report.h"
#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"
#include "dict/common/text_fold.h"
#include "dict/sources/article_reader.h"
#include "dict/sources/data_stream.h"
#include "dict/sources/stardict_article.h"

namespace {

// Turns a StarDict dictionary into output lines in steps that build on each other. The .ifo gives
// the width of the index's offsets and the types of the article fields. The .syn is read next and
// sorted by ordinal, so that a single pass over the .idx can give each synonym the offset and size
// of its word's article. Both binary files go through read_records, which hands complete records
// to a callback. The references gathered in IdxRead go to read_articles only once the whole index
// has been accepted, and add_article then adds a line for each article it is handed.
constexpr char ifo_suffix[] = ".ifo";
constexpr char ifo_magic[] = "StarDict's dict ifo file";
constexpr unsigned idx_chunk_bytes = 64 * 1024;
constexpr size_t ordinal_bytes = 4;
// Eighteen digits stay below 10^18, which an int64_t holds, so decimal_size needs no overflow
// check in its loop. Nineteen could exceed the limit of about 9.22 * 10^18.
constexpr size_t max_size_digits = 18;

// The defaults stand for whatever the .ifo leaves out; a key given twice takes its last value.
struct IfoSettings {
    int offset_bits = 32;
    std::string types;       // sametypesequence
    // Also -1 when the value is not a plain number. It only limits the reading of an .idx that is
    // not a regular file.
    int64_t idx_bytes = -1;  // idxfilesize; -1 when not given
};

// The size of the .idx, all digits, or -1.
int64_t decimal_size(std::string_view digits) {
    if (digits.empty() || digits.size() > max_size_digits) return -1;
    int64_t value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// nullptr when the line is sound, else what is wrong with it.
const char *ifo_line_fault(std::string_view line, IfoSettings &settings) {
    // Only the first "=" splits the line, so a value may contain others. Blanks around the key or
    // the value are not trimmed.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return line.empty() ? nullptr : "not a setting";
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "sametypesequence") settings.types = value;
    if (key == "idxfilesize") settings.idx_bytes = decimal_size(value);
    // Other keys pass unchecked, but a wrong offset width would shift every record of the index,
    // so a bad value here is a fault.
    if (key != "idxoffsetbits") return nullptr;
    if (value != "32" && value != "64") return "idxoffsetbits is neither 32 nor 64";
    settings.offset_bits = value == "64" ? 64 : 32;
    return nullptr;
}

// Stops at the first bad line: the callback returns false as soon as fault is set, and line_number
// then still names that line.
bool read_ifo_lines(FILE *file, const std::string &path, IfoSettings &settings) {
    std::string fault;
    int64_t line_number = 0;
    const std::string read_fault = read_source_lines(
        file, {kept_article_bytes, kept_article_bytes}, [&](const SourceLine &line) {
            std::string_view text = line.kept;
            if (text.ends_with('\r')) text.remove_suffix(1);
            // The increment comes first in the condition so that it runs for every line; the byte
            // order mark is dropped from the first one only.
            if (++line_number == 1 && text.starts_with(utf8_byte_order_mark)) {
                text.remove_prefix(utf8_byte_order_mark.size());
            }
            // The first line must be exactly the magic text, and settings are looked for from the
            // second line on.
            const char *wrong = line_number > 1     ? ifo_line_fault(text, settings)
                                : text != ifo_magic ? "not a StarDict .ifo file"
                                                    : nullptr;
            if (wrong != nullptr) fault = wrong;
            return fault.empty();
        });
    if (fault.empty() && line_number == 0) fault = "not a StarDict .ifo file";
    if (fault.empty() && !read_fault.empty()) {
        fault = read_fault;
        ++line_number;
    }
    if (fault.empty()) return true;
    report("%s: line %lld: %s", path.c_str(),
           static_cast<long long>(std::max<int64_t>(line_number, 1)), fault.c_str());
    return false;
}

bool read_ifo(const std::string &path, IfoSettings &settings) {
    return with_source_file(path, [&](FILE *file) { return read_ifo_lines(file, path, settings); });
}

// Entries that a compressed index repeats by the million, each giving the same line, are kept
// once, so that memory follows the distinct entries, which the compressed size bounds.
using SeenEntries = std::unordered_set<std::string>;

// True the first time this headword comes with these two numbers. The numbers fill the last 16
// bytes of the key, so two different entries cannot build the same one: "cat" gives 3 + 16 = 19
// bytes. Their byte order does not matter, as the key never leaves memory.
bool first_seen(SeenEntries &seen, std::string_view headword, uint64_t first, uint64_t second) {
    std::string key(headword);
    for (const uint64_t number : {first, second}) {
        key.append(reinterpret_cast<const char *>(&number), sizeof number);
    }
    return seen.insert(std::move(key)).second;
}

// Headword and ordinal are kept until the .idx pass reaches that word, as the .syn itself gives no
// article offset.
struct Synonym {
    uint64_t ordinal;  // of the word in the .idx whose article it shares
    std::string headword;
    int64_t offset;  // in the .syn
};

// A pipe or a device may never end: it is read no further than the size the .ifo gives.
bool stream_within(const DataStream &stream, int64_t stated_bytes) {
    // A regular file passes whatever its size, without comparison to the stated one. Any other
    // kind needs a stated size, and so a .syn, which is read with -1, has to be a regular file.
    if (stream.regular ||
        (stated_bytes >= 0 && stream.position <= static_cast<uint64_t>(stated_bytes))) {
        return true;
    }
    if (stated_bytes < 0) {
        report("%s: not a regular file, and the .ifo gives no size for it", stream.path.c_str());
    } else {
        report("%s: more than the %lld bytes that the .ifo gives as its size", stream.path.c_str(),
               static_cast<long long>(stated_bytes));
    }
    return false;
}

// Records of a headword, a NUL and numbers_bytes of numbers, read in chunks; a bad record is
// reported by its offset and ends the reading. take gets each record. stated_bytes: the size
// that the .ifo gives, or -1.
template <typename Take>
bool read_records(const std::string &path, size_t numbers_bytes, int64_t stated_bytes, Take take) {
    DataStream stream;
    if (!open_data(stream, path)) return false;
    auto chunk = std::make_unique<char[]>(idx_chunk_bytes);
    // Holds the bytes not yet used up, so that a record split between two chunks is completed by
    // the next one. pending_offset is the place of its first byte in the stream.
    std::string pending;
    uint64_t pending_offset = 0;
    bool sound = true;
    int got = 0;
    while (sound && (got = read_data(stream, chunk.get(), idx_chunk_bytes)) > 0) {
        // Checked before the chunk is parsed, so no record from a chunk that goes past the stated
        // size reaches take.
        if (!stream_within(stream, stated_bytes)) {
            close_data(stream);
            return false;
        }
        pending.append(chunk.get(), got);
        size_t at = 0;
        // A record is taken only when its NUL and all its numbers have arrived. The numbers are
        // skipped by their length, so zero bytes in them do not end a headword. With 8 bytes of
        // numbers, "cat" takes 3 + 1 + 8 = 12 bytes.
        for (size_t nul; sound && (nul = pending.find('\0', at)) != std::string::npos &&
                         pending.size() - nul - 1 >= numbers_bytes;) {
            // Both views point into pending, which changes after this loop, so take must copy what
            // it keeps.
            sound = take(std::string_view(pending).substr(at, nul - at),
                         std::string_view(pending).substr(nul + 1, numbers_bytes),
                         static_cast<int64_t>(pending_offset + at));
            at = nul + 1 + numbers_bytes;
        }
        pending.erase(0, at);
        pending_offset += at;
        // What remains is one incomplete record. It lacks its NUL or at least one byte of its
        // numbers, so a size above this sum means that the headword itself is over the limit.
        // Without the check, data with no NUL would make pending grow without end.
        if (sound && pending.size() > kept_article_bytes + numbers_bytes) {
            report("%s: offset %llu: a headword longer than %llu bytes", path.c_str(),
                   static_cast<unsigned long long>(pending_offset),
                   static_cast<unsigned long long>(kept_article_bytes));
            sound = false;
        }
    }
    close_data(stream);
    // A failed read must be told apart before the leftover bytes are looked at, or it would be
    // reported as an entry cut short.
    if (got < 0) return false;
    if (sound && !pending.empty()) {
        report("%s: offset %llu: the entry is cut short", path.c_str(),
               static_cast<unsigned long long>(pending_offset));
        return false;
    }
    return sound;
}

// An empty headword is reported at once, so that a file of NULs keeps nothing.
bool keep_headword(LineSet &set, const std::string &path, std::string_view headword,
                   int64_t offset) {
    // False only tells the caller to leave this headword out; both callers go on to the next
    // record.
    if (!headword.empty()) return true;
    add_entry(set, {path.c_str(), "offset", offset}, headword, {}, Braces::kept);
    return false;
}

// Each synonym: its headword and a NUL, then the 32-bit ordinal of its word in the .idx.
bool read_syn(const std::string &path, LineSet &set, std::vector<Synonym> &synonyms) {
    // Separate from the set used for the .idx, since the number here is an ordinal and not an
    // article's offset and size. The unused second number is 0.
    SeenEntries seen;
    const bool read = read_records(
        path, ordinal_bytes, -1,
        [&](std::string_view headword, std::string_view numbers, int64_t at) {
            const uint64_t ordinal = big_endian(numbers);
            if (keep_headword(set, path, headword, at) && first_seen(seen, headword, ordinal, 0)) {
                synonyms.push_back({ordinal, std::string(headword), at});
            }
            return true;
        });
    // take_entry moves through the synonyms with one forward cursor, which works only in order of
    // ordinal. The stable sort keeps synonyms of the same word in the order of the .syn.
    std::stable_sort(synonyms.begin(), synonyms.end(),
                     [](const Synonym &a, const Synonym &b) { return a.ordinal < b.ordinal; });
    return read;
}

// State of the single pass over the .idx. The paths and the synonyms are borrowed from
// read_stardict, where they outlive the pass.
struct IdxRead {
    const std::string *idx_path;
    const std::string *syn_path;
    std::vector<ArticleRef> refs;
    const std::vector<Synonym> *synonyms;
    // The first synonym not yet matched; it only moves forward.
    size_t next_synonym = 0;
    // The number of the current .idx record, from 0. It counts empty and repeated records too,
    // because the ordinals of the .syn refer to places in the file.
    uint64_t ordinal = 0;
    SeenEntries seen;
};

// Each entry: the headword and a NUL, the article's offset (32 or 64 bits) and its 32-bit
// size, both most significant byte first.
bool take_entry(IdxRead &read, LineSet &set, std::string_view headword, std::string_view numbers,
                int64_t at) {
    // The last 4 bytes are the size and the rest is the offset: 8 bytes of numbers split into 4
    // and 4, 12 into 8 and 4.
    const ArticleRef ref{std::string(headword), big_endian(numbers.substr(0, numbers.size() - 4)),
                         big_endian(numbers.substr(numbers.size() - 4)), at,
                         read.idx_path->c_str()};
    if (!claim_is_sound(read.idx_path->c_str(), "offset", ref)) return false;
    // An entry dropped here, empty or repeated, still lends its article to its synonyms below.
    if (keep_headword(set, *read.idx_path, headword, at) &&
        first_seen(read.seen, headword, ref.offset, ref.size)) {
        read.refs.push_back(ref);
    }
    const std::vector<Synonym> &synonyms = *read.synonyms;
    // Takes every synonym of this word. With sorted ordinals 0, 2, 2, record 0 takes one, record 1
    // none and record 2 the other two.
    for (;
         read.next_synonym < synonyms.size() && synonyms[read.next_synonym].ordinal == read.ordinal;
         ++read.next_synonym) {
        const Synonym &synonym = synonyms[read.next_synonym];
        // The set is shared with the index's own headwords, so a synonym spelt like its word adds
        // no second line for the same article.
        if (first_seen(read.seen, synonym.headword, ref.offset, ref.size)) {
            read.refs.push_back(
                {synonym.headword, ref.offset, ref.size, synonym.offset, read.syn_path->c_str()});
        }
    }
    ++read.ordinal;
    return true;
}

bool read_idx(IdxRead &read, LineSet &set, const IfoSettings &settings) {
    // 32-bit offsets make 4 + 4 = 8 bytes, 64-bit ones 8 + 4 = 12.
    const size_t numbers_bytes = settings.offset_bits / 8 + 4;
    if (!read_records(*read.idx_path, numbers_bytes, settings.idx_bytes,
                      [&](std::string_view headword, std::string_view numbers, int64_t at) {
                          return take_entry(read, set, headword, numbers, at);
                      })) {
        return false;
    }
    // A synonym left over has an ordinal that no record had. Ordinals start at 0, so in an index
    // of 5 words the last valid one is 4, and 5 ends up here.
    if (read.next_synonym == read.synonyms->size()) return true;
    const Synonym &stray = (*read.synonyms)[read.next_synonym];
    report("%s: offset %lld: synonym \"%s\" names word %llu of %s, which has %llu",
           read.syn_path->c_str(), static_cast<long long>(stray.offset), stray.headword.c_str(),
           static_cast<unsigned long long>(stray.ordinal), read.idx_path->c_str(),
           static_cast<unsigned long long>(read.ordinal));
    return false;
}

// Carries what add_article needs through the untyped pointer of read_articles. It owns nothing, so
// what it points to must last until that call returns.
struct ArticleContext {
    LineSet *set;
    const char *data_path;
    const std::string *types;
};

// The callback for one article. Its place names both the entry in the .idx or .syn and the offset
// in the data file. The size handed on is that of the raw article, before its markup is removed.
void add_article(void *context, const ArticleRef &ref, std::string_view article) {
    auto &to = *static_cast<ArticleContext *>(context);
    const EntryPlace place{ref.listed_in, "offset", ref.entry, to.data_path,
                           static_cast<int64_t>(ref.offset)};
    add_entry(*to.set, place, ref.headword, stardict_article_text(article, *to.types), Braces::kept,
              definition_read(article.size(), ref.size));
}

}  // namespace

bool read_stardict(const std::string &ifo_path, LineSet &set) {
    // The path must end in ".ifo", which source_format has checked on the way here. sizeof counts
    // the closing NUL, hence the - 1: "a/b.ifo" loses 4 characters and gives "a/b".
    const std::string base = ifo_path.substr(0, ifo_path.size() - (sizeof ifo_suffix - 1));
    IfoSettings settings;
    if (!read_ifo(ifo_path, settings)) return false;
    note_input(set, ifo_path);
    const std::string idx_path = first_readable({base + ".idx", base + ".idx.gz"});
    const std::string data_path = data_file_beside(base);
    if (idx_path.empty() || data_path.empty()) {
        report("%s: found no %s.%s beside it", ifo_path.c_str(), base.c_str(),
               idx_path.empty() ? "idx" : "dict");
        return false;
    }
    // A dictionary need not have synonyms: an empty path skips the reading, and the list stays
    // empty.
    const std::string syn_path = first_readable({base + ".syn"});
    std::vector<Synonym> synonyms;
    if (!syn_path.empty() && !read_syn(syn_path, set, synonyms)) return false;
    IdxRead read{&idx_path, &syn_path, {}, &synonyms, 0, 0, {}};
    if (!read_idx(read, set, settings)) return false;
    // The synonyms and the seen keys have done their work once the index is read, so they are
    // dropped before the articles are read; read.refs holds all that read_articles is given.
    synonyms = {};
    read.seen = {};
    for (const std::string *path : {&idx_path, &syn_path, &data_path}) {
        if (!path->empty()) note_input(set, *path);
    }
    ArticleContext context{&set, data_path.c_str(), &settings.types};
    return read_articles(data_path.c_str(), read.refs, add_article, &context);
}
