// Fuzzes the argument scan and the default dictionary path on fuzzed argument vectors and
// locale names, against a reading of the rules that works by positions.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/default_path.h"
#include "fuzz_input.h"
#include "main/command_line.h"

namespace {

bool is_option(const char *argument) {
    return argument[0] == '-';
}

// The first option that is not -d ends the scan; strays are the plain arguments before the
// first -d; the path is the last plain argument after it.
ArgumentScan expected_scan(int argc, char *const argv[]) {
    int stop = argc;
    for (int i = 1; i < argc && stop == argc; ++i) {
        if (is_option(argv[i]) && argv[i][1] != 'd') stop = i;
    }
    int first_d = stop;
    for (int i = stop - 1; i >= 1; --i) {
        if (is_option(argv[i])) first_d = i;
    }
    ArgumentScan scan;
    if (stop < argc) scan.action = argv[stop][1] == 'v' ? StartAction::version : StartAction::usage;
    for (int i = 1; i < first_d; ++i) scan.stray_arguments += !is_option(argv[i]);
    for (int i = stop - 1; i > first_d && scan.dictionary_path == nullptr; --i) {
        if (!is_option(argv[i])) scan.dictionary_path = argv[i];
    }
    return scan;
}

void check_scan(const std::vector<std::string> &arguments) {
    std::vector<std::unique_ptr<char[]>> owned;
    std::vector<char *> argv;
    for (const std::string &argument : arguments) {
        owned.push_back(std::make_unique<char[]>(argument.size() + 1));
        std::memcpy(owned.back().get(), argument.c_str(), argument.size() + 1);
        argv.push_back(owned.back().get());
    }
    argv.push_back(nullptr);
    const auto argc = static_cast<int>(arguments.size());
    const ArgumentScan scan = scan_arguments(argc, argv.data());
    const ArgumentScan expected = expected_scan(argc, argv.data());
    FUZZ_CHECK(scan.action == expected.action);
    FUZZ_CHECK(scan.stray_arguments == expected.stray_arguments);
    FUZZ_CHECK(scan.dictionary_path == expected.dictionary_path);
}

// The entry of LC_CTYPE when the name lists the categories one by one, else the whole name.
std::string ctype_name_of(const std::string &locale_name) {
    const std::string key = ";LC_CTYPE=";
    const std::string listed = ";" + locale_name;
    const size_t at = listed.find(key);
    if (at == std::string::npos) return locale_name;
    const size_t begin = at + key.size();
    return listed.substr(begin, listed.find(';', begin) - begin);
}

// The default path, a dot and all that follows the first dot of the name of LC_CTYPE, in a
// buffer of exactly its size.
void check_default_path(const std::string &locale_name) {
    char *path = build_default_dictionary_path(locale_name.c_str());
    FUZZ_CHECK(path != nullptr);
    const std::string ctype_name = ctype_name_of(locale_name);
    const size_t dot = ctype_name.find('.');
    const std::string expected = std::string(default_dictionary_path) + "." +
                                 (dot == std::string::npos ? "" : ctype_name.substr(dot + 1));
    FUZZ_CHECK(path == expected);
    FUZZ_CHECK(__sanitizer_get_allocated_size(path) == expected.size() + 1);
    std::free(path);
}

}  // namespace

// Input: NUL-separated strings: the locale name, then the arguments after the program name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<std::string> strings;
    const std::string input(reinterpret_cast<const char *>(data), size);
    for (size_t start = 0; start <= input.size();) {
        const size_t nul = std::min(input.find('\0', start), input.size());
        strings.push_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    check_default_path(strings.front());
    strings.front() = "quillpop";
    check_scan(strings);
    return 0;
}
