// The judge of the coverage of other languages: for each word read from standard input, one a
// line in UTF-8, prints 1 and its Hunspell stems (separated by commas) when the dictionary
// accepts it, else 0. A dictionary in another codeset (SET ISO8859-2) is asked in its own.
//
// hunspell_probe AFF DIC < words
#include <hunspell/hunspell.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// The text through the conversion; unchanged when there is none.
std::string recode(iconv_t conversion, const std::string &text) {
    if (conversion == nullptr) return text;
    std::string out(4 * text.size() + 16, '\0');
    char *in = const_cast<char *>(text.data());
    size_t in_left = text.size();
    char *at = out.data();
    size_t out_left = out.size();
    iconv(conversion, &in, &in_left, &at, &out_left);
    out.resize(out.size() - out_left);
    return in_left == 0 ? out : std::string();
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fputs("Usage: hunspell_probe AFF DIC < words\n", stderr);
        return 2;
    }
    Hunhandle *handle = Hunspell_create(argv[1], argv[2]);
    const char *codeset = Hunspell_get_dic_encoding(handle);
    const bool utf8 = std::strcmp(codeset, "UTF-8") == 0;
    const iconv_t to_dictionary = utf8 ? nullptr : iconv_open(codeset, "UTF-8");
    const iconv_t from_dictionary = utf8 ? nullptr : iconv_open("UTF-8", codeset);
    if (reinterpret_cast<intptr_t>(to_dictionary) == -1 ||
        reinterpret_cast<intptr_t>(from_dictionary) == -1) {
        std::fprintf(stderr, "hunspell_probe: cannot convert to %s\n", codeset);
        return 1;
    }
    std::string word;
    while (std::getline(std::cin, word)) {
        const std::string asked = recode(to_dictionary, word);
        if (asked.empty() || Hunspell_spell(handle, asked.c_str()) == 0) {
            std::cout << "0\t\n";
            continue;
        }
        char **stems = nullptr;
        const int count = Hunspell_stem(handle, &stems, asked.c_str());
        std::cout << "1\t";
        for (int i = 0; i < count; ++i) {
            std::cout << (i > 0 ? "," : "") << recode(from_dictionary, stems[i]);
        }
        std::cout << '\n';
        if (stems != nullptr) Hunspell_free_list(handle, &stems, count);
    }
    Hunspell_destroy(handle);
    return 0;
}
