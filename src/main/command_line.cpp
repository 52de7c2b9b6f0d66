// The argument scan and the default dictionary path.
#include "main/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lookup/dictionary.h"

ArgumentScan scan_arguments(int argc, char *const argv[]) {
    ArgumentScan scan;
    bool path_mode = false;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] != '-') {
            if (path_mode) {
                scan.dictionary_path = argument;
            } else {
                ++scan.stray_arguments;
            }
            continue;
        }
        // Only the letter after the minus sign counts: -help is -h, -debug is -d.
        switch (argument[1]) {
            case 'd':
                path_mode = true;
                break;
            case 'v':
                scan.action = StartAction::version;
                return scan;
            default:
                scan.action = StartAction::usage;
                return scan;
        }
    }
    return scan;
}

char *build_default_dictionary_path(const char *locale_name) {
    const char *dot = std::strchr(locale_name, '.');
    const char *suffix = dot != nullptr ? dot + 1 : "";
    const size_t size = sizeof default_dictionary_path + 1 + std::strlen(suffix);
    auto *path = static_cast<char *>(std::malloc(size));
    if (path != nullptr) std::snprintf(path, size, "%s.%s", default_dictionary_path, suffix);
    return path;
}
