// The one-pass lookup against scans of the dictionary once per form, on generated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "base/control_byte.h"
#include "dictionary_search.h"
#include "files.h"
#include "lookup/dictionary.h"
#include "lookup/form_scan.h"
#include "lookup/line_reader.h"
#include "lookup/newline_scan.h"

namespace {

using namespace std::string_literals;

using Found = FoundEntry;

// The size is passed with the bytes, so a word holding a NUL goes in whole. The caller owns the
// returned form.
QueryForm *first_form_of(const std::string &word) {
    return query_form_from(word.data(), static_cast<int32_t>(word.size()));
}

// When nothing was found, by_prefix_form still tells of the last form tried, so the test counts it
// only together with a non-empty found.
struct Reference {
    std::vector<Found> found;
    int32_t form_index;  // the form that found the lines; the chain's length when none did
    bool by_prefix_form;
};

// The lookup as it was: one scan from the top per form, the stream set back between forms.
Reference per_form_lookup(const std::string &path, const std::string &word) {
    Reference reference{{}, 0, false};
    FILE *file = std::fopen(path.c_str(), "r");
    QueryForm *forms = build_query_forms(first_form_of(word));
    // The break skips the increment, so form_index stays on the form that matched: 0 for the word
    // as selected, 1 for the first changed form.
    for (QueryForm *form = forms; form != nullptr; form = form->next, ++reference.form_index) {
        reference.found =
            take_entries(search_dictionary(file, form->text, form->length, form->exact));
        reference.by_prefix_form = form->exact == 0;
        if (!reference.found.empty()) break;
        // Without this the next form would be scanned from where the last scan stopped and miss
        // the lines before it. fseek also clears the stream's end-of-file state.
        std::fseek(file, 0, SEEK_SET);
    }
    std::fclose(file);
    query_form_chain_free(forms);
    // The lookup under test returns lines with control bytes as spaces, for example "run real "
    // for run, tab, real and newline, so the reference is brought to the same shape before the two
    // are compared. NUL bytes stay as they are.
    for (Found &entry : reference.found) {
        for (char &byte : entry.text) {
            if (byte != '\0' && is_control_byte(static_cast<unsigned char>(byte))) byte = ' ';
        }
    }
    return reference;
}

// Every draw comes from one seeded engine, so a seed and an order of calls fix the cases. Adding,
// removing or moving a draw changes all the cases after it, and with them the counts the tests
// expect.
class Generator {
  public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    // Gives 0 to bound - 1. The bound must not be 0, as it divides.
    uint32_t below(uint32_t bound) { return static_cast<uint32_t>(random_() % bound); }
    // below(100) gives 0 to 99, so chance(10) holds for the ten values 0 to 9.
    bool chance(uint32_t percent) { return below(100) < percent; }
    // The items must not be empty, or below() would divide by 0. The reference points into the
    // vector and lasts only as long as its elements stay in place.
    template <typename T>
    const T &pick(const std::vector<T> &items) {
        return items[below(static_cast<uint32_t>(items.size()))];
    }

    std::string headword() {
        // Besides letters and endings there are the bytes right after Z and right before a, a
        // two-byte UTF-8 letter, a control byte, a NUL and 0xff. The s suffix keeps the NUL, which
        // a plain literal would lose as its terminator.
        static const std::vector<std::string> pieces = {
            "a",  "b", "e", "i", "n", "r", "s",        "t", "y", "d", "g",    "ru",  "st",  "ing",
            "er", "R", "Z", "-", "1", " ", "\xc3\xa9", "[", "`", "~", "\x01", "\0"s, "\xff"};
        std::string word;
        // Up to five pieces, or none: an empty headword is a valid case.
        for (uint32_t n = below(6); n > 0; --n) word += pick(pieces);
        return word;
    }

    std::string line(const std::vector<std::string> &headwords) {
        std::string line = pick(headwords);
        // One line in ten is a bare headword with no tab after it.
        if (chance(10)) return line;
        line += '\t';
        static const std::vector<std::string> pieces = {"x",    "to run", " ",    "\t", "\0"s,
                                                        "\x01", "\x7f",   "\xe9", "zz", "-"};
        // Nine in ten of the rest are short: up to seven pieces, which may add more tabs and NUL
        // bytes.
        if (!chance(10)) {
            for (uint32_t n = below(8); n > 0; --n) line += pick(pieces);
            return line;
        }
        // Over-long: the line limit falls just before, on or after a rest that looks like a
        // line of its own, one that would end a scan or one that would be found.
        line += std::string(max_line_bytes - line.size() - 2 + below(4), 'q');
        const std::string rests[] = {"", "zzz", pick(headwords) + "\t" + "fake"};
        return line + rests[below(3)];
    }

    // Also fills headwords, which word_for() needs to draw words that the dictionary is likely to
    // hold.
    std::string dictionary(std::vector<std::string> &headwords) {
        // There is at least one headword, so pick() has something to choose from. Duplicates may
        // occur.
        headwords.resize(1 + below(30));
        for (std::string &word : headwords) word = headword();
        std::vector<std::string> lines;
        for (uint32_t n = below(60); n > 0; --n) lines.push_back(line(headwords));
        // A headword on about as many lines as a form keeps.
        if (chance(15)) {
            const std::string repeated = pick(headwords) + "\t";
            // Adds one line fewer than the limit, exactly the limit, or one more. Lines drawn
            // earlier with the same headword come on top of that.
            for (uint32_t n = max_kept_lines - 1 + below(3); n > 0; --n) lines.push_back(repeated);
        }
        // Lines beyond the first block of the reader.
        if (chance(5)) {
            lines.push_back(pick(headwords) + "\t" +
                            std::string(below(2 * line_reader_block_bytes), 'w'));
        }
        // Arranged only after the repeated and the long lines are in, so that these too are
        // sorted, swapped or shuffled with the rest.
        arrange(lines);
        std::string content;
        for (const std::string &line : lines) content += line + "\n";
        // Leaves some files without a newline after their last line.
        if (!content.empty() && chance(20)) content.pop_back();
        return content;
    }

    // A word whose forms may meet the dictionary's headwords.
    std::string word_for(const std::vector<std::string> &headwords) {
        std::string word = chance(80) ? pick(headwords) : headword();
        // The repeated empty strings weight the draw: five of sixteen leave the word without an
        // ending, and below, five of ten add nothing around it.
        static const std::vector<std::string> endings = {"",   "",   "",    "",    "",    "s",
                                                         "es", "ed", "ies", "ied", "ing", "ning",
                                                         "er", "or", "est", "gest"};
        static const std::vector<std::string> around = {"",  "",  "",  "",    "",
                                                        ",", ".", " ", ":\n", "\x01"};
        // Drops a byte, not a character, so a two-byte letter at the end may be cut in half.
        if (chance(30) && !word.empty()) word.pop_back();
        word += pick(endings);
        if (chance(30) && !word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] -= 32;
        if (chance(10)) std::transform(word.begin(), word.end(), word.begin(), ::toupper);
        return pick(around) + word + pick(around);
    }

  private:
    void arrange(std::vector<std::string> &lines) {
        // Sorting comes first in each case: order 0 keeps it, order 1 disturbs it with one to
        // three swaps, and order 2 shuffles everything. A swap may draw the same line twice and
        // change nothing.
        std::sort(lines.begin(), lines.end(), sorts_before);
        const uint32_t order = below(3);
        if (order == 1 && lines.size() > 1) {
            for (uint32_t n = below(3) + 1; n > 0; --n) {
                std::swap(lines[below(static_cast<uint32_t>(lines.size()))],
                          lines[below(static_cast<uint32_t>(lines.size()))]);
            }
        } else if (order == 2) {
            std::shuffle(lines.begin(), lines.end(), random_);
        }
    }

    std::mt19937 random_;
};

TEST(OnePassLookup, FindsWhatTheScansPerFormFind) {
    const TempDir folder;
    const std::string path = folder.file("dictionary");
    constexpr int dictionaries = 600;
    constexpr int words_per_dictionary = 12;
    // The fixed seed lets a failure be found again by the dictionary and word numbers in its
    // message.
    Generator generator(20240611);
    int found = 0;
    int found_by_later_form = 0;
    int found_by_prefix = 0;
    int found_all_kept = 0;
    for (int d = 0; d < dictionaries; ++d) {
        std::vector<std::string> headwords;
        write_file(path, generator.dictionary(headwords));
        for (int w = 0; w < words_per_dictionary; ++w) {
            const std::string word = generator.word_for(headwords);
            const Reference reference = per_form_lookup(path, word);
            // per_form_lookup() has already freed its own chain, so the lookup starts from a new
            // first form of the same word.
            QueryForm *first = first_form_of(word);
            const std::vector<Found> looked_up =
                take_entries(lookup_word(path.c_str(), first).results);
            query_form_chain_free(first);
            ASSERT_EQ(looked_up, reference.found)
                << "dictionary " << d << ", word " << w << " (" << word << ")";
            found += reference.found.empty() ? 0 : 1;
            // form_index is above 0 after a complete miss too, hence the second condition.
            found_by_later_form += reference.form_index > 0 && !reference.found.empty() ? 1 : 0;
            found_by_prefix += reference.by_prefix_form && !reference.found.empty() ? 1 : 0;
            ASSERT_LE(reference.found.size(), static_cast<size_t>(max_kept_lines));
            found_all_kept += reference.found.size() == max_kept_lines ? 1 : 0;
        }
    }
    // The generated cases must reach every outcome, not only the empty result.
    const int lookups = dictionaries * words_per_dictionary;
    // With 7200 lookups this asks for more than 1800 hits, 720 by a later form, 144 by the prefix
    // form and 14 with all lines kept, and for fewer than 6480 hits, so that misses are covered as
    // well.
    EXPECT_GT(found, lookups / 4);
    EXPECT_GT(found_by_later_form, lookups / 10);
    EXPECT_GT(found_by_prefix, lookups / 50);
    EXPECT_GT(found_all_kept, lookups / 500);
    EXPECT_LT(found, lookups * 9 / 10);
}

// Lines passed over are skipped a block at a time; a wanted line may begin on either side of
// a block's end, or right on it.
TEST(OnePassLookup, FindsALineNextToTheEndOfABlock) {
    const TempDir folder;
    const std::string path = folder.file("dictionary");
    for (const int32_t shift : {-2, -1, 0, 1}) {
        // The first line is "a", a tab, the filler and a newline, together line_reader_block_bytes
        // + shift bytes. The wanted line thus begins two bytes before the block's end at -2, right
        // on it at 0 and one byte after it at 1.
        const std::string filler(line_reader_block_bytes + shift - 3, 'x');
        write_file(path, "a\t" + filler + "\nrun\treal\nrunt\tx\n");
        QueryForm *first = first_form_of("run");
        EXPECT_EQ(take_entries(lookup_word(path.c_str(), first).results),
                  (std::vector<Found>{{"run real ", 3}}))
            << shift;
        query_form_chain_free(first);
    }
}

const char *marked_newline_one_by_one(const char *from, const char *end, const FirstBytes &wanted) {
    for (const char *at = from; at < end; ++at) {
        if (*at != '\n') continue;
        // A newline that ends the range counts whatever follows it, since the next byte can't be
        // seen from here. That test comes first, so at[1] is not read past the end.
        if (at + 1 == end || wanted.marks[static_cast<unsigned char>(at[1])]) return at;
    }
    return nullptr;
}

// The marks lie between low and high, each set with a chance of 70 in 100. Both ends are then set
// outright, so that low and high are truly the least and the greatest marked byte.
FirstBytes marked_bytes(Generator &generator) {
    FirstBytes wanted{};
    const uint32_t low = generator.below(byte_values);
    const uint32_t high = low + generator.below(byte_values - low);
    for (uint32_t byte = low; byte <= high; ++byte) wanted.marks[byte] = generator.chance(70);
    wanted.marks[low] = true;
    wanted.marks[high] = true;
    wanted.low = static_cast<unsigned char>(low);
    wanted.high = static_cast<unsigned char>(high);
    return wanted;
}

TEST(NewlineScan, EachChunkSizeFindsWhatAByteLoopFinds) {
    std::vector<ChunkSkipper> skippers;
#if defined(__x86_64__)
    skippers.push_back(skip_chunks_sse2);
    // AVX2 code would stop with an illegal instruction on a processor without it, while SSE2
    // belongs to every x86-64. On other platforms the list stays empty and only
    // find_marked_newline() is compared.
    if (__builtin_cpu_supports("avx2")) skippers.push_back(skip_chunks_avx2);
#endif
    Generator generator(7);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const FirstBytes wanted = marked_bytes(generator);
        std::string bytes(generator.below(300), '\0');
        // One byte in this many becomes a newline on average: at 1 the whole text is newlines, at
        // 40 they are sparse.
        const uint32_t newlines = 1 + generator.below(40);
        for (char &byte : bytes) {
            byte = generator.below(newlines) == 0 ? '\n' : static_cast<char>(generator.below(256));
        }
        // The start may be any byte up to the end itself, which gives unaligned starts and empty
        // ranges. The + 1 also keeps the bound above 0 for an empty text.
        const char *from = bytes.data() + generator.below(static_cast<uint32_t>(bytes.size()) + 1);
        const char *end = bytes.data() + bytes.size();
        const char *expected = marked_newline_one_by_one(from, end, wanted);
        // Counts only newlines followed by a marked byte. One accepted merely for ending the range
        // says nothing about the marks.
        found += expected != nullptr && expected + 1 < end ? 1 : 0;
        EXPECT_EQ(find_marked_newline(from, end, wanted), expected) << round;
        for (ChunkSkipper skip : skippers) {
            EXPECT_EQ(find_marked_newline_with(skip, from, end, wanted), expected) << round;
        }
    }
    EXPECT_GT(found, 1000);
}

}  // namespace
