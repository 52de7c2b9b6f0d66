// Fuzzes the dictd reader: a fuzzed index with its data file, plain, as fuzzed dictzip bytes or
// as fuzzed text that the target compresses; every line that a build would write must suit the
// lookup.
#include "dict/sources/sources.h"
#include "dict_fuzz_files.h"

namespace {

constexpr uint8_t raw_dictzip_flag = 1;  // the data bytes are the .dict.dz as it stands
constexpr uint8_t gzipped_flag = 2;      // the data bytes are compressed into the .dict.dz

}  // namespace

// Input: flags, the index's length in two bytes, the index, then the data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    const std::string index = input.bytes(input.number(2));
    const std::string articles = input.rest();
    const FuzzFiles files({"f.index", "f.dict", "f.dict.dz"});
    files.write("f.index", index);
    if ((flags & gzipped_flag) != 0) {
        files.write_gzip("f.dict.dz", articles);
    } else {
        files.write((flags & raw_dictzip_flag) != 0 ? "f.dict.dz" : "f.dict", articles);
    }
    LineSet set;
    {
        const QuietReports quiet;
        read_source_by_format(files.path("f.index"), set);
    }
    check_lines(set);
    return 0;
}
