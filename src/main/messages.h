// Fixed texts that the program writes to standard error or shows in the pop-up.
#pragma once

#include "base/exit_status.h"

constexpr char usage_format[] = "Usage: %s [-hv] [-d dictionary_file]\n";
constexpr char version_format[] = "%s version %d.%2d.%2d\n";

constexpr char no_word_message[] = "There is no word / a wrong word in the cut buffer";
constexpr char not_found_format[] = "%s is not found in \"%s\".";
constexpr char not_found_too_long_format[] = "%s is not found in %s, and too long\n";

constexpr char setlocale_call[] = "setlocale";
// XSupportsLocale sets no errno: the report names the locale of the text encoding instead.
constexpr char unsupported_locale_format[] =
    "XSupportslocale: the X library does not support the locale \"%s\"\n";
constexpr char select_call[] = "select";
