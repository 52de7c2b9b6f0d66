// Fixed texts that the program writes to standard error or shows in the pop-up.
#pragma once

#include "base/exit_status.h"

constexpr char usage_format[] = "Usage: %s [-hv] [-d dictionary_file]\n";
constexpr char version_format[] = "%s version %d.%2d.%2d\n";

constexpr char no_word_message[] = "There is no word / a wrong word in the cut buffer";
constexpr char not_found_format[] = "%s is not found in \"%s\".";
constexpr char not_found_too_long_format[] = "%s is not found in %s, and too long\n";

// The second line about a dictionary that cannot be read: the path, what is wrong, what to do.
constexpr char dictionary_line_start[] = "The dictionary \"";
constexpr char cannot_open_text[] = "\" cannot be opened: ";
constexpr char folder_text[] = "\" is a folder: ";
constexpr char not_regular_file_text[] = "\" is not a regular file: ";
constexpr char install_advice[] =
    "make it with \"sudo quillpop-dict install\", run in the same locale.";
constexpr char option_advice[] = "name a dictionary file after -d.";
// The first line, as perror words it; no errno says this.
constexpr char not_regular_file_reason[] = "Not a regular file";

// setlocale sets no errno worth showing; the reports name the locale instead.
constexpr char locale_missing_format[] =
    "setlocale: the locale \"%s\" of %s is not installed; going on with the text encoding of "
    "\"%s\"\n";
constexpr char ctype_missing_format[] =
    "setlocale: the locale \"%s\" of LC_CTYPE is not installed; \"locale -a\" lists those that "
    "are\n";
// XSupportsLocale sets no errno: the report names the locale of the text encoding instead.
constexpr char unsupported_locale_format[] =
    "XSupportslocale: the X library does not support the locale \"%s\"\n";
constexpr char select_call[] = "select";
