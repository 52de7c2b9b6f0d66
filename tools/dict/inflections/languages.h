// The languages other than English whose sources get lines for their inflected forms: how
// FreeDict names them, and where their Hunspell dictionary and forms come from.
#pragma once
#include <string>
#include <string_view>

constexpr size_t max_hunspell_variants = 2;

struct Language {
    std::string_view code;  // ISO 639-3, as FreeDict names its databases
    std::string_view name;  // as FreeDict's titles name it
    // The Hunspell dictionaries of the language, as --language takes them, the first installed
    // one taken; the rest empty.
    std::string_view hunspell[max_hunspell_variants];
    std::string_view hunspell_package;  // the Debian packages that hold them
    std::string_view word_list;         // of every form, one a line; empty: the affix rules
};

constexpr Language languages[] = {
    {"afr", "Afrikaans", {"af_ZA"}, "hunspell-af", ""},
    {"ara", "Arabic", {"ar"}, "hunspell-ar", ""},
    {"bre", "Breton", {"br_FR"}, "hunspell-br", ""},
    {"bul", "Bulgarian", {"bg_BG"}, "hunspell-bg", ""},
    {"cat", "Catalan", {"ca"}, "hunspell-ca", ""},
    {"ces", "Czech", {"cs_CZ"}, "hunspell-cs", ""},
    {"dan", "Danish", {"da_DK"}, "hunspell-da", ""},
    {"deu", "German", {"de_DE"}, "hunspell-de-de", "/usr/share/dict/ngerman"},
    {"ell", "Greek", {"el_GR"}, "hunspell-el", ""},
    {"fra", "French", {"fr_FR"}, "hunspell-fr", "/usr/share/dict/french"},
    {"gla", "Scottish Gaelic", {"gd_GB"}, "hunspell-gd", ""},
    {"hin", "Hindi", {"hi_IN"}, "hunspell-hi", ""},
    {"hrv", "Croatian", {"hr_HR"}, "hunspell-hr", ""},
    {"hun", "Hungarian", {"hu_HU"}, "hunspell-hu", ""},
    {"isl", "Icelandic", {"is_IS"}, "hunspell-is", ""},
    {"ita", "Italian", {"it_IT"}, "hunspell-it", ""},
    {"kur", "Kurdish", {"kmr_Latn"}, "hunspell-kmr", ""},
    {"lit", "Lithuanian", {"lt_LT"}, "hunspell-lt", ""},
    {"nld", "Dutch", {"nl_NL"}, "hunspell-nl", ""},
    {"nno", "Norwegian Nynorsk", {"nn_NO"}, "hunspell-no", ""},
    {"nob", "Norwegian Bokmål", {"nb_NO"}, "hunspell-no", ""},
    {"oci", "Occitan", {"oc_FR"}, "hunspell-oc", ""},
    {"pol", "Polish", {"pl_PL"}, "hunspell-pl", ""},
    {"por", "Portuguese", {"pt_PT", "pt_BR"}, "hunspell-pt-pt or hunspell-pt-br", ""},
    {"ron", "Romanian", {"ro_RO"}, "hunspell-ro", ""},
    {"rus", "Russian", {"ru_RU"}, "hunspell-ru", ""},
    {"slk", "Slovak", {"sk_SK"}, "hunspell-sk", ""},
    {"slv", "Slovenian", {"sl_SI"}, "hunspell-sl", ""},
    {"spa", "Spanish", {"es_ES"}, "hunspell-es", ""},
    {"srp", "Serbian", {"sr_RS"}, "hunspell-sr", ""},
    {"swa", "Swahili", {"sw_TZ"}, "hunspell-sw", ""},
    {"swe", "Swedish", {"sv_SE"}, "hunspell-sv", ""},
    {"swh", "Swahili", {"sw_TZ"}, "hunspell-sw", ""},
    {"tur", "Turkish", {"tr_TR"}, "hunspell-tr", ""},
    {"ukr", "Ukrainian", {"uk_UA"}, "hunspell-uk", ""},
};

// A name that --language takes: two or three lower-case letters, then perhaps an underscore and
// two capitals ("it", "pt_BR"); nothing else, so that it names no other file than a dictionary.
bool is_language_name(std::string_view name);

// The entry for a Hunspell name; a name of another language gets one of its own, with its
// affix rules for its forms.
Language language_named(std::string_view hunspell);
// The language's Hunspell dictionary: the first of its variants that is installed, else the
// first.
std::string installed_hunspell(const Language &language);
