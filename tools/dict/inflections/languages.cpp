// Finds a language by its Hunspell name, and the variant of its dictionary that is installed.
#include "dict/inflections/languages.h"

#include <algorithm>

#include "dict/inflections/hunspell_files.h"

Language language_named(std::string_view hunspell) {
    const auto known =
        std::find_if(std::begin(languages), std::end(languages), [&](const Language &language) {
            return std::find(std::begin(language.hunspell), std::end(language.hunspell),
                             hunspell) != std::end(language.hunspell);
        });
    if (known != std::end(languages)) return *known;
    return {"", "", {hunspell}, "its Hunspell dictionary", ""};
}

std::string installed_hunspell(const Language &language) {
    for (const std::string_view variant : language.hunspell) {
        HunspellFiles files;
        if (!variant.empty() && find_hunspell_files(variant, files)) return std::string(variant);
    }
    return std::string(language.hunspell[0]);
}
