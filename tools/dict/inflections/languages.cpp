// Finds a language by its Hunspell name, and the variant of its dictionary that is installed.
#include "dict/inflections/languages.h"

#include <algorithm>

#include "dict/inflections/hunspell_files.h"

namespace {

constexpr size_t min_language_letters = 2;
constexpr size_t max_language_letters = 3;
constexpr size_t country_letters = 2;

// Compares byte values, so letters beyond ASCII fail; empty text passes, which is why the callers
// check the length too.
bool all_in(std::string_view text, char first, char last) {
    return std::all_of(text.begin(), text.end(),
                       [&](char letter) { return letter >= first && letter <= last; });
}

}  // namespace

bool is_language_name(std::string_view name) {
    // Without an underscore, find gives npos and min turns it into the name's size: "it" gives 2,
    // the whole name.
    const size_t underscore = std::min(name.find('_'), name.size());
    const std::string_view language = name.substr(0, underscore);
    if (language.size() < min_language_letters || language.size() > max_language_letters ||
        !all_in(language, 'a', 'z')) {
        return false;
    }
    // "it" ends here, but "it_" goes on with an empty country and fails its length.
    if (underscore == name.size()) return true;
    const std::string_view country = name.substr(underscore + 1);
    return country.size() == country_letters && all_in(country, 'A', 'Z');
}

Language language_named(std::string_view hunspell) {
    const auto known =
        std::find_if(std::begin(languages), std::end(languages), [&](const Language &language) {
            return std::find(std::begin(language.hunspell), std::end(language.hunspell),
                             hunspell) != std::end(language.hunspell);
        });
    // The first match wins: "sw_TZ" gives the entry "swa", not "swh".
    if (known != std::end(languages)) return *known;
    // This entry views the caller's text, which must outlive it.
    return {"", "", {hunspell}, "its Hunspell dictionary", ""};
}

std::string installed_hunspell(const Language &language) {
    for (const std::string_view variant : language.hunspell) {
        HunspellFiles files;
        if (!variant.empty() && find_hunspell_files(variant, files)) return std::string(variant);
    }
    // A name returned is thus no proof of an installed dictionary: Portuguese without either
    // variant gives "pt_PT".
    return std::string(language.hunspell[0]);
}
