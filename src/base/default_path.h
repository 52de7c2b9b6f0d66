// Where quillpop looks for its dictionary when none is named, and where quillpop-dict installs.
#pragma once

constexpr char default_dictionary_path[] = "/usr/local/lib/glossan";

// The default path, a dot and what follows the first dot of locale_name; malloc'd, or none.
char *build_default_dictionary_path(const char *locale_name);
