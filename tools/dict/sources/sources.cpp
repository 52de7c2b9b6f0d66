// Sends each source to the reader of its format.
#include "dict/sources/sources.h"

#include <new>

#include "dict/common/report.h"
#include "dict/sources/dictd_reader.h"
#include "dict/sources/stardict_reader.h"
#include "dict/sources/text_reader.h"

namespace {

// The data files of dictd and StarDict are read through their index, never on their own.
constexpr const char *data_suffixes[] = {".dict", ".dict.dz", ".idx", ".idx.gz"};

}  // namespace

// Goes by the end of the name alone, with case as written, and does not open the file. A name with
// no known suffix counts as text, so "words.INDEX" does too.
SourceFormat source_format(const std::string &path) {
    if (path.ends_with(".index")) return SourceFormat::dictd;
    if (path.ends_with(".ifo")) return SourceFormat::stardict;
    for (const char *suffix : data_suffixes) {
        if (path.ends_with(suffix)) return SourceFormat::data_file;
    }
    return SourceFormat::text;
}

namespace {

// The three readable formats return from the switch; only a data file gets past it to the message.
bool call_reader(const std::string &path, LineSet &set) {
    switch (source_format(path)) {
        case SourceFormat::dictd:
            return read_dictd(path, set);
        case SourceFormat::stardict:
            return read_stardict(path, set);
        case SourceFormat::text:
            return read_text(path, set);
        case SourceFormat::data_file:
            break;
    }
    report("%s: a data file; name its .index (dictd) or .ifo (StarDict) instead", path.c_str());
    return false;
}

}  // namespace

bool read_source_by_format(const std::string &path, LineSet &set) {
    try {
        const bool read = call_reader(path, set);
        // A reader can return true and still leave a fault in the set, which makes the source a
        // failure. When the reader returns false, no message is added here.
        if (read && !set.fault.empty()) report("%s: %s", path.c_str(), set.fault.c_str());
        return read && set.fault.empty();
    } catch (const std::bad_alloc &) {
        // Entries added before memory ran out are not taken back here.
        report("%s: %s", path.c_str(), out_of_memory_text);
        return false;
    }
}
