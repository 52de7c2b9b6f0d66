// Finds a language by its Hunspell name.
#include "dict/inflections/languages.h"

#include <algorithm>

// Scans the constant table for an exact match, or else builds an entry around the given name.
Language language_named(std::string_view hunspell) {
    const auto known =
        std::find_if(std::begin(languages), std::end(languages),
                     [&](const Language &language) { return language.hunspell == hunspell; });
    if (known != std::end(languages)) return *known;
    // This entry only views the caller's characters, so they must outlive it.
    return {"", "", hunspell, "its Hunspell dictionary", ""};
}
