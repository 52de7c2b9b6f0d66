// quillpop_make_dictionary MEGABYTES FILE: writes a sorted dictionary of about that size, one line
// for each of many made-up words, the same for the same size, for the lookup benchmarks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr double bytes_per_megabyte = 1024.0 * 1024.0;

// Joins between fewest_syllables and fewest_syllables + 3 syllables: 2 gives two to five, which is
// 4 to 15 letters. Plain remainders of the generator's output are used, since the standard
// library's distributions may differ between implementations.
std::string made_up_word(std::mt19937 &random, int fewest_syllables) {
    static const char *const syllables[] = {"ka",  "lo",  "mi",  "ne",  "ru",  "sa",  "ti",  "vo",
                                            "zen", "bra", "dor", "fin", "gul", "har", "jel", "pex",
                                            "qua", "ost", "ule", "wyn", "ex",  "in",  "ach", "ber"};
    std::string word;
    for (int n = fewest_syllables + static_cast<int>(random() % 4); n > 0; --n) {
        word += syllables[random() % std::size(syllables)];
    }
    return word;
}

// Three to 42 words follow the opening, each of one to four syllables, all drawn from the caller's
// generator, so the order of calls decides the text.
std::string definition(std::mt19937 &random) {
    std::string text = "n 1:";
    for (int n = 3 + static_cast<int>(random() % 40); n > 0; --n) {
        text += ' ';
        text += made_up_word(random, 1);
    }
    return text;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MEGABYTES FILE\n", argv[0]);
        return 2;
    }
    const double wanted_bytes = std::atof(argv[1]) * bytes_per_megabyte;
    // The fixed seed makes every run draw the same sequence.
    std::mt19937 random(42);
    std::vector<std::string> lines;
    std::unordered_set<std::string> headwords;
    double bytes = 0;
    while (bytes < wanted_bytes) {
        std::string line = made_up_word(random, 2);
        // Must come before the definition is appended, while line is still the bare headword. A
        // repeated word is dropped and adds no bytes.
        if (!headwords.insert(line).second) continue;
        line.append("\t").append(definition(random)).append("\n");
        lines.push_back(line);
        bytes += static_cast<double>(lines.back().size());
    }
    // Whole lines are sorted, yet the headwords end up in order: the tab is below every letter, so
    // "kalo" comes before "kalomi".
    std::sort(lines.begin(), lines.end());
    FILE *file = std::fopen(argv[2], "w");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    for (const std::string &line : lines) std::fwrite(line.data(), 1, line.size(), file);
    // Buffered bytes may reach the disk only at fclose, so its result decides the exit status.
    return std::fclose(file) == 0 ? 0 : 1;
}
