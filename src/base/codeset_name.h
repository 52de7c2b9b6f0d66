// The name that the C library gives the UTF-8 codeset, and that iconv takes for it.
#pragma once
#include <cstring>

constexpr char utf8_codeset[] = "UTF-8";

// The codeset as the C library names it for the locale (nl_langinfo(CODESET)).
inline bool codeset_is_utf8(const char *codeset) {
    return std::strcmp(codeset, utf8_codeset) == 0;
}
