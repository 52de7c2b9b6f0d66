// check: each fault a dictionary file can have, found at its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dict/output/check.h"
#include "fixture_files.h"

using namespace std::string_literals;

namespace {

// Feeds small dictionary texts to check_dictionary and compares the problems it reports, in their
// order, with lists written out by hand. Each text passes through faults_of, which stores it in a
// temporary file, checks it in the given codeset and turns each CheckProblem into a Found, so that
// whole lists compare in one step and print readably. Lines and byte positions count from 1. The
// last test needs no file: it looks only at the wording of the messages.
struct Found {
    int64_t line;
    Fault fault;
    int64_t detail;
    bool operator==(const Found &) const = default;
};

// GoogleTest finds this by argument-dependent lookup; without it a failed comparison would show a
// Found as raw bytes.
void PrintTo(const Found &found, std::ostream *out) {
    *out << "{line " << found.line << ", fault " << static_cast<int>(found.fault) << ", "
         << found.detail << "}";
}

// codeset only says how the bytes are to be read: the text is stored as it stands, so a test can
// pair any bytes with any encoding.
std::vector<Found> faults_of(const std::string &text, const char *codeset = "UTF-8") {
    TempDir dir;
    write_file(dir.file("dictionary"), text);
    Conversion to_utf8;
    EXPECT_TRUE(open_conversion(to_utf8, "UTF-8", codeset));
    FILE *file = std::fopen(dir.file("dictionary").c_str(), "r");
    CheckResult result;
    EXPECT_TRUE(check_dictionary(file, to_utf8, result));
    std::fclose(file);
    close_conversion(to_utf8);
    std::vector<Found> found;
    for (const CheckProblem &p : result.problems) found.push_back({p.line, p.fault, p.detail});
    return found;
}

}  // namespace

// A repeated headword passes. A tab sorts before a hyphen and before an s, so cat comes ahead of
// cat-o'-nine-tails and cats.
TEST(Check, AcceptsASoundDictionary) {
    const std::string sound[] = {
        "",
        "cat\ta pet\ncat\ta pet\ncat-o'-nine-tails\ta whip\ncats\tplural\n",
        "a\tb\nz\ty\n\xc3\xa9lan\tverve",  // no newline at the end
        "w\t" + std::string(8188, 'x') + "\n",
        "w\t" + std::string(8189, 'x'),  // 8191 bytes without a newline
    };
    for (const std::string &text : sound) EXPECT_EQ(faults_of(text), std::vector<Found>{}) << text;
}

TEST(Check, FindsEachFaultAtItsLine) {
    struct Case {
        std::string text;
        std::vector<Found> found;
    };
    // One line can have several faults, and the comparison fixes their order. A lone bad line
    // gives one order fault: after cat, dog, cat, the second dog is not reported. For too_long the
    // detail is the line's length with its newline: 2 + 8189 + 1 = 8192.
    const Case cases[] = {
        {"b\tx\na\ty\n", {{2, Fault::out_of_order, 0}}},
        {"cats\tx\ncat\ty\n", {{2, Fault::out_of_order, 0}}},
        {"cat\tx\ndog\ty\ncat\tz\ndog\tw\n", {{3, Fault::out_of_order, 0}}},
        {"a\tx\n\xc3\xa9\ty\nz\tw\n", {{3, Fault::out_of_order, 0}}},
        {"a\tx\nw\t" + std::string(8189, 'x') + "\n", {{2, Fault::too_long, 8192}}},
        // Only the part that the lookup reads is checked, even where it splits a character.
        {"w\t" + std::string(8188, 'x') + "\xc3\xa9\xff\n", {{1, Fault::too_long, 8194}}},
        {"w\t\xff" + std::string(9000, 'x') + "\n",
         {{1, Fault::too_long, 9004}, {1, Fault::invalid_in_codeset, 3}}},
        {"a\tb\0c\n"s, {{1, Fault::nul_byte, 4}}},
        {"a\tb\nabc\n", {{2, Fault::no_tab, 0}}},
        {"a\tb\n\nc\td\n", {{2, Fault::out_of_order, 0}, {2, Fault::no_tab, 0}}},
        {"a\tcaf\xe9\n", {{1, Fault::invalid_in_codeset, 6}}},
        {"a\tx\xe2\x82\n", {{1, Fault::invalid_in_codeset, 4}}},
        {"run\x01x\ta\nrun\tb\n", {{1, Fault::control_in_headword, 4}}},
        {"a\x7f\tx\na\tb\x01\n", {{1, Fault::control_in_headword, 2}, {2, Fault::out_of_order, 0}}},
        {"b\tx\na\x00\n"s,
         {{2, Fault::out_of_order, 0}, {2, Fault::nul_byte, 2}, {2, Fault::no_tab, 0}}},
    };
    for (const Case &c : cases) EXPECT_EQ(faults_of(c.text), c.found) << c.text;
}

TEST(Check, ValidatesInTheGivenCodeset) {
    EXPECT_EQ(faults_of("a\tcaf\xe9\n", "ISO-8859-1"), std::vector<Found>{});
    EXPECT_EQ(faults_of("a\tcaf\xc3\xa9\n", "ASCII"),
              (std::vector<Found>{{1, Fault::invalid_in_codeset, 6}}));
    // In EUC-JP the bytes a4 a2 form one character; a4 before a newline is half of one, at byte 3.
    EXPECT_EQ(faults_of("a\t\xa4\xa2\nb\t\xa4\n", "EUC-JP"),
              (std::vector<Found>{{2, Fault::invalid_in_codeset, 3}}));
}

TEST(Check, DescribesEachFault) {
    const std::pair<CheckProblem, std::string> cases[] = {
        {{4, Fault::out_of_order, 0},
         "line 4: sorts before line 3; the lookup misses words after it"},
        {{2, Fault::too_long, 9000}, "line 2: 9000 bytes with its newline, more than 8191"},
        {{1, Fault::nul_byte, 5}, "line 1: a NUL byte at byte 5"},
        {{7, Fault::no_tab, 0}, "line 7: no tab after the headword"},
        {{3, Fault::invalid_in_codeset, 2}, "line 3: byte 2 is not valid in EUC-JP"},
        {{5, Fault::control_in_headword, 4},
         "line 5: a control byte in the headword at byte 4; the lookup may show this line for a "
         "word it does not hold"},
    };
    for (const auto &[problem, text] : cases) EXPECT_EQ(describe_problem(problem, "EUC-JP"), text);
}
