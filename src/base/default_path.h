// Where quillpop looks for its dictionary when none is named, and where quillpop-dict installs.
#pragma once

constexpr char default_dictionary_path[] = "/usr/local/lib/glossan";

// Whether the dictionary is the locale's default or was named after -d: what to do about one
// that cannot be read differs.
enum class DictionaryOrigin { default_path, option };

// The default path, a dot and what follows the first dot of the name of LC_CTYPE within
// locale_name (the whole name unless it lists the categories one by one); malloc'd, or none.
char *build_default_dictionary_path(const char *locale_name);
