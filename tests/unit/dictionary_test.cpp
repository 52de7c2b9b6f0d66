// Dictionary search over small files that each show one rule of the scan.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "dictionary_search.h"
#include "files.h"
#include "lookup/dictionary.h"
#include "lookup/form_scan.h"
#include "lookup/line_reader.h"

namespace {

using namespace std::string_literals;

using Found = FoundEntry;

// Runs one form over content held in a temporary file. The bytes are written by count, so a NUL
// inside content reaches the reader, and the rewind puts the search at the top. take_entries
// copies the results and frees the list, so the returned values depend on neither the file nor the
// reader.
std::vector<Found> search(const std::string &content, const std::string &form, int32_t exact) {
    FILE *file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    auto found = take_entries(
        search_dictionary(file, form.data(), static_cast<int32_t>(form.size()), exact));
    std::fclose(file);
    return found;
}

// An expected entry. ends_in_nul keeps its default of true, so each comparison with a found entry
// also checks the NUL after its text.
Found line(const std::string &text, int32_t head_length) {
    return {text, head_length};
}

// One search and what it must give, in file order; an empty expected list means that nothing is
// found. The name is printed when the comparison fails.
struct SearchCase {
    const char *name;
    std::string content;
    std::string form;
    int32_t exact;
    std::vector<Found> expected;
};

// With "run\t" before it this makes 10000 bytes ahead of the newline, well over the 8191 that are
// kept.
const std::string long_body(9996, 'a');
// "ab\t" and these 8188 bytes make exactly 8191, so what follows in the content starts just where
// a kept line is cut. A reader that took the rest for a new line would see "run\tfake" or "zzz" at
// its start. With one byte fewer, 3 + 8187 and the newline come to 8191, and the line is whole.
const std::string filler(8191 - 3, 'x');

// The expected head length is that of the form, not of the headword: "runn" finds "runner" with 4,
// and an empty form gives 0. Lengths count bytes, so "caf\xc3\xa9" has 5. The table uses the two
// strings above while it is initialized, so they must stay before it.
const SearchCase search_cases[] = {
    {"three lines of one headword",
     "run\ta\nrun\tb\nrun\tc\nrunner\td\n",
     "run",
     1,
     {line("run\ta\n", 3), line("run\tb\n", 3), line("run\tc\n", 3)}},
    {"an exact line keeps tab and newline",
     "run\tto move fast\n",
     "run",
     1,
     {{"run\tto move fast\n", 3}}},
    {"last line with newline", "cat\tx\nrun\tfast\n", "run", 1, {line("run\tfast\n", 3)}},
    {"last line without newline", "cat\tx\nrun\tfast", "run", 1, {line("run\tfast", 3)}},
    {"exact form stops at the longer headword",
     "run\ta\nrunner\tb\nrun\tlate\n",
     "run",
     1,
     {line("run\ta\n", 3)}},
    {"exact form between headwords", "run\ta\nrunner\tb\n", "runn", 1, {}},
    {"prefix form takes the first longer headword",
     "run\ta\nrunner\tb\nrunners\tc\n",
     "runn",
     0,
     {line("runner\tb\n", 4)}},
    {"prefix form after exact lines", "run\ta\nrunner\tb\n", "run", 0, {line("run\ta\n", 3)}},
    {"a line without a tab is a prefix line", "cat\n", "cat", 0, {line("cat\n", 3)}},
    {"a line without a tab is never exact", "cat\n", "cat", 1, {}},
    {"a line sorting after the form ends the scan",
     "cat\tx\ndog\ty\ncat\tz\n",
     "cat",
     1,
     {line("cat\tx\n", 3)}},
    {"hyphen, digit, space and high bytes are passed over",
     "ca-t\tx\nca1\tx\nca t\tx\nca\xc3\xa9\tx\ncat\tfound\n",
     "cat",
     1,
     {line("cat\tfound\n", 3)}},
    {"an upper-case form does not find a lower-case headword", "cat\tx\n", "Cat", 1, {}},
    {"an empty file", "", "cat", 0, {}},
    {"an empty form, exact: the tab lines at the top",
     "\tx\n\ty\nabc\n",
     "",
     1,
     {line("\tx\n", 0), line("\ty\n", 0)}},
    {"an empty form, exact: none when the first line has a headword", "abc\tx\n\ty\n", "", 1, {}},
    {"an empty form, prefix: the first line alone",
     "abc\tx\nabd\ty\n",
     "",
     0,
     {line("abc\tx\n", 0)}},
    {"a NUL ends the line", "run\tfa\0st\n"s, "run", 1, {line("run\tfa", 3)}},
    {"a line that is only the form, at the end", "run", "run", 0, {line("run", 3)}},
    {"an over-long line is kept to its first 8191 bytes",
     "run\t" + long_body + "\nrunt\tx\n",
     "run",
     1,
     {line(("run\t" + long_body).substr(0, 8191), 3)}},
    {"the rest of an over-long line is no line of its own",
     "ab\t" + filler + "run\tfake\nrun\treal\n",
     "run",
     1,
     {line("run\treal\n", 3)}},
    {"the rest of an over-long line does not end the scan",
     "ab\t" + filler + "zzz\nrun\treal\n",
     "run",
     1,
     {line("run\treal\n", 3)}},
    {"a line of exactly 8191 bytes is whole",
     "ab\t" + filler.substr(1) + "\nrun\treal\n",
     "run",
     1,
     {line("run\treal\n", 3)}},
    {"bytes compare unsigned, as the file is sorted",
     "cafe\tcoffee house\ncaf\xc3\xa9\tcoffee\n",
     "caf\xc3\xa9",
     1,
     {line("caf\xc3\xa9\tcoffee\n", 5)}},
    {"a form of high bytes finds nothing among letter lines",
     "apple\tx\nzebra\ty\n",
     "\xc3\xa9t\xc3\xa9",
     0,
     {}},
};

TEST(SearchDictionary, FollowsTheScanRules) {
    for (const SearchCase &c : search_cases) {
        EXPECT_EQ(search(c.content, c.form, c.exact), c.expected) << c.name;
    }
}

TEST(SearchDictionary, ReadsLinesAcrossBlockBoundaries) {
    std::string content;
    // Each entry is 4 + 5000 + 1 = 5005 bytes. The loop fills at least three blocks before the one
    // matching line is added, so the reader has to refill several times to reach it.
    const std::string entry = "aaa\t" + std::string(5000, 'b') + "\n";
    while (content.size() < size_t{3} * line_reader_block_bytes) content += entry;
    content += "run\tfast\n";
    EXPECT_EQ(search(content, "run", 1), std::vector<Found>{line("run\tfast\n", 3)});
}

// The line number serves as the body, so that a test can tell which of the equal headwords were
// kept: "set" and 2 give "set\t0\nset\t1\n".
std::string repeated_headword(const std::string &headword, int32_t lines) {
    std::string content;
    for (int32_t i = 0; i < lines; ++i) content += headword + "\t" + std::to_string(i) + "\n";
    return content;
}

// No window shows more lines than a form keeps, so the scan has no reason to read on.
TEST(SearchDictionary, AHeadwordOnAMillionLinesKeepsWhatAWindowCanShow) {
    const std::string content = repeated_headword("set", 1000000);
    FILE *file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    const std::vector<Found> found = take_entries(search_dictionary(file, "set", 3, 1));
    // A scan that read on to the end would leave the position at the full size of the content;
    // stopping within the first tenth shows that it ended early.
    EXPECT_LT(std::ftell(file), static_cast<long>(content.size()) / 10);
    std::fclose(file);
    ASSERT_EQ(found.size(), static_cast<size_t>(max_kept_lines));
    EXPECT_EQ(found.front(), line("set\t0\n", 3));
    // The lines kept are the first ones, in file order: numbers 0 to max_kept_lines - 1.
    EXPECT_EQ(found.back(), line("set\t" + std::to_string(max_kept_lines - 1) + "\n", 3));
}

// Looks words up in a dictionary file by its path, through the program's own lookup_word, where
// the tests above search a single form. Each test writes the file before its first look_up.
class LookupWord : public ::testing::Test {
  protected:
    // Declared before path, whose initializer calls it: members are built in the order of their
    // declaration.
    const TempDir folder;
    std::string path = folder.file("dictionary");

    // The chain starts as the word alone. Only the results are returned, so a dictionary that
    // could not be opened looks the same here as a word not found.
    std::vector<Found> look_up(const std::string &word) {
        QueryForm *first = query_form_from(word.data(), static_cast<int32_t>(word.size()));
        std::vector<Found> found = take_entries(lookup_word(path.c_str(), first).results);
        // The program keeps its chains until it ends; the test frees them.
        query_form_chain_free(first);
        return found;
    }
};

TEST_F(LookupWord, TriesTheFormsInChainOrderAndBlanksControlBytes) {
    write_file(
        path,
        "run\tto move fast\nrun\tto flow\nrunner\tone who runs\nstudy\tto apply\x01the mind\n");
    // A tab, a newline or another control byte each becomes one space, hence the space at the end
    // of each text. Both run lines come back and the runner line does not.
    EXPECT_EQ(look_up("Running,"),
              (std::vector<Found>{{"run to move fast ", 3}, {"run to flow ", 3}}));
    EXPECT_EQ(look_up("Studies"), std::vector<Found>{line("study to apply the mind ", 5)});
    EXPECT_EQ(look_up("runners"), std::vector<Found>{line("runner one who runs ", 6)});
    // No line has the headword "runne", so the longer "runner" is taken, with the 5 bytes of the
    // form as its head.
    EXPECT_EQ(look_up("runne"), std::vector<Found>{line("runner one who runs ", 5)});
    EXPECT_EQ(look_up("zebra"), std::vector<Found>{});
}

// "sets" is a form of its own, which passes over every set line to the end of the file, before
// the form "set" and its first lines give the result.
TEST_F(LookupWord, AFormThatHasAllItKeepsWaitsForTheFormsBeforeIt) {
    // "sets" sorts after "set\t" and before "setz", so none of the million lines ends its scan and
    // the last line does not match it.
    write_file(path, repeated_headword("set", 1000000) + "setz\tlast\n");
    const std::vector<Found> found = look_up("sets");
    ASSERT_EQ(found.size(), static_cast<size_t>(max_kept_lines));
    EXPECT_EQ(found.back(), line("set " + std::to_string(max_kept_lines - 1) + " ", 3));
}

// In a UTF-8 locale ’ reads as ' after the selection itself, and a word that no form finds is
// looked up once more in plain letters, the plain headword drawn as such.
TEST_F(LookupWord, ReadsTypographicApostrophesAndLastTriesPlainLetters) {
    // The locale decides how bytes are read as characters, and it holds for the whole process, so
    // it is set back to "C" after the cases.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "C.UTF-8 is missing (package libc-bin)";
    }
    // The lines are in byte order, as the scan needs: the c3 that begins ï sorts after i, and the
    // e2 that begins ’ sorts after the plain apostrophe.
    write_file(path,
               "cafe\tcoffee house\ncan't\tcannot\nnaive\tplain\nna\u00efve\tits own\n"
               "we'll\tplain line\nwe\u2019ll\tcurly line\n");
    // Heads are counted in bytes: ’ takes three, so "we’ll" has 7, and ï takes two, so "naïve" has
    // 6. Both find their own line although a plain one stands before it, while "café" has only the
    // plain "cafe" with 4.
    const struct {
        std::string word;
        std::vector<Found> found;
    } cases[] = {
        {"can\u2019t", {line("can't cannot ", 5)}},
        {"we\u2019ll", {line("we\u2019ll curly line ", 7)}},
        {"caf\u00e9", {line("cafe coffee house ", 4)}},
        {"Caf\u00e9,", {line("cafe coffee house ", 4)}},
        {"na\u00efve", {line("na\u00efve its own ", 6)}},
        {"z\u00e9bra", {}},
    };
    // The checks do not end the test when one fails, so the locale is still restored below.
    for (const auto &c : cases) EXPECT_EQ(look_up(c.word), c.found) << c.word;
    std::setlocale(LC_CTYPE, "C");
}

// What a path must give. error_number is the errno of a failed open, and 0 where the path was
// refused for its kind or nothing went wrong.
struct FaultCase {
    const char *name;
    std::string path;
    DictionaryFault fault;
    int error_number;
};

// Nothing is read from a path that is not a regular file: a FIFO with no writer would block
// this test, and /dev/zero would run it out of memory.
TEST_F(LookupWord, APathThatGivesNoDictionarySaysWhy) {
    write_file(path, "cat\tfelis\n");
    // Asserted, because without the FIFO its case would meet a missing file instead.
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    const FaultCase cases[] = {
        {"regular file", path, DictionaryFault::none, 0},
        {"missing", folder.file("no_such_dictionary"), DictionaryFault::cannot_open, ENOENT},
        {"below a file", path + "/dictionary", DictionaryFault::cannot_open, ENOTDIR},
        {"folder", folder.path(), DictionaryFault::folder, 0},
        {"device", "/dev/zero", DictionaryFault::not_regular_file, 0},
        {"FIFO with no writer", folder.file("fifo"), DictionaryFault::not_regular_file, 0},
    };
    for (const FaultCase &c : cases) {
        QueryForm *first = query_form_from("cat", 3);
        const LookupResult result = lookup_word(c.path.c_str(), first);
        EXPECT_EQ(result.fault, c.fault) << c.name;
        EXPECT_EQ(result.error_number, c.error_number) << c.name;
        // A fault comes with an empty list; the regular file gives its one cat line.
        EXPECT_EQ(take_entries(result.results).size(), c.fault == DictionaryFault::none ? 1u : 0u)
            << c.name;
        query_form_chain_free(first);
    }
}

}  // namespace
