// The default dictionary path of a locale.
#include "base/default_path.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

char *build_default_dictionary_path(const char *locale_name) {
    const char *dot = std::strchr(locale_name, '.');
    const char *suffix = dot != nullptr ? dot + 1 : "";
    const size_t size = sizeof default_dictionary_path + 1 + std::strlen(suffix);
    auto *path = static_cast<char *>(std::malloc(size));
    if (path != nullptr) std::snprintf(path, size, "%s.%s", default_dictionary_path, suffix);
    return path;
}
