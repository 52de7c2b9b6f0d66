// The languages other than English whose sources get lines for their inflected forms: how
// FreeDict names them, and where their Hunspell dictionary and forms come from.
#pragma once
#include <string_view>

struct Language {
    std::string_view code;              // ISO 639-3, as FreeDict names its databases
    std::string_view name;              // as FreeDict's titles name it
    std::string_view hunspell;          // the Hunspell dictionary's name, as --language takes it
    std::string_view hunspell_package;  // the Debian package that holds it
    std::string_view word_list;         // of every form, one a line; empty: Hunspell's expansion
};

constexpr Language languages[] = {
    {"deu", "German", "de_DE", "hunspell-de-de", "/usr/share/dict/ngerman"},
    {"fra", "French", "fr_FR", "hunspell-fr", "/usr/share/dict/french"},
    // wspanish lacks common forms (tiene), which Hunspell's expansion holds.
    {"spa", "Spanish", "es_ES", "hunspell-es", ""},
};

// The entry for a Hunspell name; a name of another language gets one of its own with Hunspell's
// expansion for its forms.
Language language_named(std::string_view hunspell);
