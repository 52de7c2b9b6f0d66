// The judge of the coverage of other languages: for each word read from standard input, one a
// line, prints 1 and its Hunspell stems (separated by commas) when the dictionary accepts it,
// else 0.
//
// hunspell_probe AFF DIC < words
#include <hunspell/hunspell.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fputs("Usage: hunspell_probe AFF DIC < words\n", stderr);
        return 2;
    }
    Hunhandle *handle = Hunspell_create(argv[1], argv[2]);
    std::string word;
    while (std::getline(std::cin, word)) {
        if (Hunspell_spell(handle, word.c_str()) == 0) {
            std::cout << "0\t\n";
            continue;
        }
        char **stems = nullptr;
        const int count = Hunspell_stem(handle, &stems, word.c_str());
        std::cout << "1\t";
        for (int i = 0; i < count; ++i) std::cout << (i > 0 ? "," : "") << stems[i];
        std::cout << '\n';
        if (stems != nullptr) Hunspell_free_list(handle, &stems, count);
    }
    Hunspell_destroy(handle);
    return 0;
}
