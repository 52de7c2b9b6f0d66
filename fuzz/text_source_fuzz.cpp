// Fuzzes the reader of tab-separated text and the conversion into the output codeset: every
// line that a build would write must suit the lookup and be valid in the codeset.
#include <iterator>

#include "dict/common/codeset.h"
#include "dict/sources/sources.h"
#include "dict_fuzz_files.h"

namespace {

// nullptr: the lines stay in UTF-8. UTF-16 must be refused.
constexpr const char *codesets[] = {nullptr,  "ISO-8859-1", "ASCII",   "EUC-JP",
                                    "KOI8-R", "SHIFT_JIS",  "GB18030", "UTF-16"};

void check_valid(const LineSet &set, const char *codeset) {
    Conversion to_utf8;
    FUZZ_CHECK(open_conversion(to_utf8, "UTF-8", codeset == nullptr ? "UTF-8" : codeset));
    for (const std::string_view line : set.lines) FUZZ_CHECK(first_invalid_byte(to_utf8, line) < 0);
    close_conversion(to_utf8);
}

}  // namespace

// Input: a byte that picks the codeset, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const char *codeset = codesets[input.byte() % std::size(codesets)];
    const FuzzFiles files({"f.txt"});
    files.write("f.txt", input.rest());
    LineSet set;
    Conversion conversion;
    {
        const QuietReports quiet;
        const bool opened = codeset == nullptr || open_output_conversion(conversion, codeset);
        FUZZ_CHECK(opened == (codeset == nullptr || std::string(codeset) != "UTF-16"));
        if (!opened) return 0;
        if (codeset != nullptr) set.conversion = &conversion;
        read_source_by_format(files.path("f.txt"), set);
    }
    check_lines(set);
    check_valid(set, codeset);
    if (codeset != nullptr) close_conversion(conversion);
    return 0;
}
