// Fuzzes the StarDict readers: a fuzzed .ifo, .idx, .syn and data file, each plain or
// compressed; every line that a build would write must suit the lookup.
#include "dict/sources/sources.h"
#include "dict_fuzz_files.h"

namespace {

constexpr uint8_t gzipped_idx_flag = 1;   // the .idx bytes are compressed into an .idx.gz
constexpr uint8_t gzipped_dict_flag = 2;  // the data bytes are compressed into a .dict.dz
constexpr uint8_t syn_flag = 4;           // a .syn is written
constexpr uint8_t raw_idx_gz_flag = 8;    // the .idx bytes are an .idx.gz as they stand

}  // namespace

// Input: flags, then the .ifo, the .idx and the .syn, each after its length in two bytes,
// then the data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    const std::string ifo = input.bytes(input.number(2));
    const std::string idx = input.bytes(input.number(2));
    const std::string syn = input.bytes(input.number(2));
    const std::string articles = input.rest();
    const FuzzFiles files({"f.ifo", "f.idx", "f.idx.gz", "f.syn", "f.dict", "f.dict.dz"});
    files.write("f.ifo", ifo);
    if ((flags & gzipped_idx_flag) != 0) {
        files.write_gzip("f.idx.gz", idx);
    } else {
        files.write((flags & raw_idx_gz_flag) != 0 ? "f.idx.gz" : "f.idx", idx);
    }
    if ((flags & syn_flag) != 0) files.write("f.syn", syn);
    if ((flags & gzipped_dict_flag) != 0) {
        files.write_gzip("f.dict.dz", articles);
    } else {
        files.write("f.dict", articles);
    }
    LineSet set;
    {
        const QuietReports quiet;
        read_source_by_format(files.path("f.ifo"), set);
    }
    check_lines(set);
    return 0;
}
