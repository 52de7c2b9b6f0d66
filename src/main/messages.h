// Fixed texts that the program writes to standard error or shows in the pop-up, and the status
// that a failure ends the run with.
#pragma once

#include "main/version.h"

constexpr char usage_format[] = "Usage: %s [-hv] [-d dictionary_file]\n";
constexpr char version_format[] = "%s version %d.%2d.%2d\n";

constexpr char no_word_message[] = "There is no word / a wrong word in the cut buffer";
constexpr char not_found_format[] = "%s is not found in \"%s\".";
constexpr char not_found_too_long_format[] = "%s is not found in %s, and too long\n";

constexpr char setlocale_call[] = "setlocale";
constexpr char supports_locale_call[] = "XSupportslocale";
constexpr char select_call[] = "select";

constexpr int failure_status = 1;
