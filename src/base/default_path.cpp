// The default dictionary path of a locale.
#include "base/default_path.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view ctype_entry = "LC_CTYPE=";
constexpr char category_separator = ';';

// When the categories differ, the name lists each ("LC_CTYPE=en_US.UTF-8;LC_NUMERIC=...");
// the text encoding is that of LC_CTYPE. Any other name is that of every category.
std::string_view ctype_locale_name(std::string_view name) {
    for (size_t start = 0; start < name.size();) {
        const size_t end = std::min(name.find(category_separator, start), name.size());
        const std::string_view entry = name.substr(start, end - start);
        if (entry.starts_with(ctype_entry)) return entry.substr(ctype_entry.size());
        start = end + 1;
    }
    return name;
}

}  // namespace

char *build_default_dictionary_path(const char *locale_name) {
    const std::string_view ctype_name = ctype_locale_name(locale_name);
    const size_t dot = ctype_name.find('.');
    const std::string_view suffix =
        dot != std::string_view::npos ? ctype_name.substr(dot + 1) : std::string_view();
    const size_t size = sizeof default_dictionary_path + 1 + suffix.size();
    auto *path = static_cast<char *>(std::malloc(size));
    if (path != nullptr) {
        std::snprintf(path, size, "%s.%.*s", default_dictionary_path,
                      static_cast<int>(suffix.size()), suffix.data());
    }
    return path;
}
