// Each source format read into lines: dictd, StarDict and tab-separated text, and their faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dict/output/line_set.h"
#include "dict/sources/dictd_reader.h"
#include "dict/sources/sources.h"
#include "fixture_files.h"
#include "set_lines.h"

using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

// Headwords with their raw articles. In the first two, the article's first line just repeats the
// headword, whatever its case, and is left out of the expected line; that of "run" also has a
// pronunciation and stays.
const Articles cat_and_dog = {
    {"Cat", "cat\n    n 1: a small {feline}\n    2: a man\n"},
    {"dog", "dog\n  a barking animal\n"},
    {"run", "run /r\xca\x8cn/\n1. courir\n"},
};
const Lines cat_and_dog_lines = {
    "cat\tn 1: a small feline 2: a man",
    "dog\ta barking animal",
    "run\trun /r\xca\x8cn/ 1. courir",
};

// gtest's ASSERT macros cannot be used in a function that returns a value, hence EXPECT. Sorting
// frees the result from the order of the source.
Lines read_lines_of(const std::string &source) {
    LineSet set;
    EXPECT_TRUE(read_source_by_format(source, set)) << source;
    sort_lines(set);
    return lines_of_set(set);
}

// The error the reader reports for a bad source, which must also add no line.
std::string error_of(const std::string &source) {
    LineSet set;
    testing::internal::CaptureStderr();
    // A failed check must not leave the function here: GetCapturedStderr has to end the capture,
    // because gtest allows one capture of stderr at a time.
    EXPECT_FALSE(read_source_by_format(source, set)) << source;
    return testing::internal::GetCapturedStderr();
}

}  // namespace

// The most significant digit comes first: "CA/" is 2 * 4096 + 0 * 64 + 63 = 8255. An empty text or
// a foreign character such as "=" gives -1, and so do eleven digits, which make 66 bits, even when
// all of them stand for zero.
TEST(DictdReader, DecodesItsBase64Numbers) {
    const std::pair<std::string, int64_t> cases[] = {
        {"A", 0},      {"B", 1}, {"/", 63},  {"BA", 64},          {"BaHYO", 23623182},
        {"CA/", 8255}, {"", -1}, {"A=", -1}, {"AAAAAAAAAAA", -1},
    };
    for (const auto &[digits, value] : cases)
        EXPECT_EQ(decode_dictd_number(digits), value) << digits;
    // 63 is the largest value of one digit and 4095 of two, so the round trip covers the steps to
    // a longer number.
    for (const uint64_t value : {0ull, 63ull, 64ull, 4095ull, 123456789ull}) {
        EXPECT_EQ(decode_dictd_number(dictd_number(value)), static_cast<int64_t>(value));
    }
}

TEST(DictdReader, ReadsPlainAndDictzipDatabases) {
    for (const bool compressed : {false, true}) {
        // A new folder for each pass keeps the plain data of the first from being found in the
        // second.
        TempDir dir;
        EXPECT_EQ(read_lines_of(write_dictd(dir, "test", cat_and_dog, compressed)),
                  cat_and_dog_lines);
    }
}

// The alias "00-test-short" is left out like the entry it repeats. The shared article opens with
// "tally", which is dropped under that headword but kept under "score", where it does not repeat
// the headword.
TEST(DictdReader, LeavesOutMetadataAndListsSharedArticlesUnderEachHeadword) {
    TempDir dir;
    const Articles articles = {
        {"00-database-short", "00-database-short\n   Test database\n"},
        {"00-test-short", "00-database-short\n   Test database\n"},  // an alias of the same text
        {"00databaseurl", "http://example.org\n"},
        {"Tally", "tally\n  a score [syn: {run}, {tally}]\n"},
        {"score", "tally\n  a score [syn: {run}, {tally}]\n"},
    };
    EXPECT_EQ(
        read_lines_of(write_dictd(dir, "test", articles, true)),
        (Lines{"score\ttally a score [syn: run, tally]", "tally\ta score [syn: run, tally]"}));
}

// The second index line has in turn a missing size, a character that is no digit, and an article
// out of range. In the last, "BA" is offset 64 and "Z" is 25 bytes; 64 + 25 = 89, past the 87
// bytes that the three articles add up to.
TEST(DictdReader, NamesTheFileAndPlaceOfABadDatabase) {
    TempDir dir;
    const std::string index = write_dictd(dir, "bad", cat_and_dog, false);
    write_file(index, "cat\tA\tB\ndog\tB\n");
    EXPECT_EQ(error_of(index),
              "quillpop-dict: " + index +
                  ": line 2: not an index line (headword, tab, offset, tab, size)\n");
    write_file(index, "cat\tA\tB\ndog\tB*\tC\n");
    EXPECT_NE(error_of(index).find(": line 2: not an index line"), std::string::npos);
    write_file(index, "cat\tA\tB\ndog\tBA\tZ\n");
    EXPECT_EQ(error_of(index), "quillpop-dict: " + dir.file("bad.dict") +
                                   ": offset 64: the article of \"dog\" (25 bytes) runs past the "
                                   "end of the data at " +
                                   std::to_string(read_file(dir.file("bad.dict")).size()) + "\n");
    // With neither data file left, the message has to name both that would do.
    std::filesystem::remove(dir.file("bad.dict"));
    EXPECT_EQ(error_of(index), "quillpop-dict: " + index + ": found neither " + dir.file("bad") +
                                   ".dict.dz nor " + dir.file("bad") + ".dict beside it\n");
}

TEST(DictdReader, TakesCrLfLinesAndNamesTheIndexLineOfAnEmptyHeadword) {
    TempDir dir;
    const std::string index = write_dictd(dir, "test", cat_and_dog, false);
    std::string crlf;
    for (const char c : read_file(index))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The fourth line's headword is one control character, which folds to nothing. That is a
    // warning and not an error, so the other three entries are still read.
    write_file(index, crlf + "\x01\tA\tB\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_lines_of(index), cat_and_dog_lines);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillpop-dict: " + index + ": line 4: empty headword left out\n");
}

TEST(DictdReader, ReportsADamagedDictzipFile) {
    TempDir dir;
    const std::string index = write_dictd(dir, "bad", cat_and_dog, true);
    std::string data = read_file(dir.file("bad.dict.dz"));
    data.resize(data.size() / 2);
    write_file(dir.file("bad.dict.dz"), data);
    // The message is compared as far as "after " and what follows is left open.
    EXPECT_NE(error_of(index).find(dir.file("bad.dict.dz") +
                                   ": the gzip data is damaged or truncated after "),
              std::string::npos);
}

TEST(StarDictReader, ReadsEachShapeOfDictionary) {
    // Without a type sequence in the .ifo file, each field starts with its type letter. The "m",
    // "t" and "h" fields end at a NUL, while "W" is followed by a four-byte size, here 2, and data
    // that adds no text. The s suffix keeps the NULs, at the first of which a plain literal would
    // end.
    const Articles typed = {
        {"Cat", "ma small\n feline\0"s},
        {"dog", "tdog\0ma barking animal\0"s},
        {"run", "hto <b>run</b> fast\0W\0\0\0\x02xx"s},
    };
    const Lines typed_lines = {"cat\ta small feline", "dog\tdog a barking animal",
                               "run\tto run fast"};
    // Here the .ifo file gives the type "m" for all articles, so they carry neither a letter nor a
    // NUL.
    const Articles plain = {{"Cat", "a small feline"}, {"dog", "a\tbarking animal"}};
    const Lines plain_lines = {"cat\ta small feline", "dog\ta barking animal"};
    struct Case {
        const Articles *articles;
        StarDictShape shape;
        const Lines *lines;
    };
    const Case cases[] = {
        {&plain, {"m", 32, false}, &plain_lines},
        {&plain, {"m", 64, true}, &plain_lines},
        {&typed, {"", 32, false}, &typed_lines},
        {&typed, {"", 64, true}, &typed_lines},
    };
    for (const Case &c : cases) {
        TempDir dir;
        EXPECT_EQ(read_lines_of(write_stardict(dir, "test", *c.articles, c.shape)), *c.lines)
            << c.shape.types << c.shape.offset_bits << c.shape.compressed;
    }
}

TEST(StarDictReader, ReadsLongSettingsAByteOrderMarkAndSynonyms) {
    TempDir dir;
    const std::string ifo =
        write_stardict(dir, "test", {{"cat", "a pet"}, {"dog", "a barker"}}, {"m", 32, false});
    const std::string settings =
        read_file(ifo).substr(std::string("StarDict's dict ifo file\n").size());
    // "idxoffsetbits=16" is part of the long description's value. A reader that took the line in
    // pieces could mistake it for a setting and refuse the file.
    write_file(ifo, "\xef\xbb\xbfStarDict's dict ifo file\r\ndescription=" +
                        std::string(5000, 'x') + "idxoffsetbits=16\r\n" + settings);
    // Each synonym is a word, a NUL and the four-byte number of an index entry, counted from 0:
    // "Kitty" and "tomcat" lead to "cat", "puppy" to "dog".
    write_file(dir.file("test.syn"), "Kitty\0\0\0\0\0puppy\0\0\0\0\1tomcat\0\0\0\0\0"s);
    EXPECT_EQ(read_lines_of(ifo), (Lines{"cat\ta pet", "dog\ta barker", "kitty\ta pet",
                                         "puppy\ta barker", "tomcat\ta pet"}));
}

TEST(StarDictReader, NamesTheFileAndPlaceOfABadDictionary) {
    TempDir dir;
    const std::string ifo = write_stardict(dir, "bad", {{"cat", "a pet"}}, {"m", 32, false});
    const std::string idx = read_file(dir.file("bad.idx"));
    // An index entry is the word, a NUL, and four bytes each for offset and size. "cat" takes 4 +
    // 8 = 12 bytes, so the broken entry starts at 12, with two bytes where eight are due.
    write_file(dir.file("bad.idx"), idx + "dog" + std::string(1, '\0') + "\x01\x02");
    EXPECT_EQ(error_of(ifo),
              "quillpop-dict: " + dir.file("bad.idx") + ": offset 12: the entry is cut short\n");
    // "a pet" fills bytes 0 to 4, so even one byte at offset 5 is past the end.
    write_file(dir.file("bad.idx"), idx + "dog" + std::string(1, '\0') + "\0\0\0\x05\0\0\0\x01"s);
    EXPECT_NE(error_of(ifo).find(dir.file("bad.dict") + ": offset 5: the article of \"dog\""),
              std::string::npos);
    write_file(ifo, "StarDict dictionary\nversion=2.4.2\n");
    EXPECT_EQ(error_of(ifo), "quillpop-dict: " + ifo + ": line 1: not a StarDict .ifo file\n");
    write_file(ifo, "StarDict's dict ifo file\nidxoffsetbits=16\n");
    EXPECT_EQ(error_of(ifo),
              "quillpop-dict: " + ifo + ": line 2: idxoffsetbits is neither 32 nor 64\n");
    write_file(ifo, "StarDict's dict ifo file\nversion 2.4.2\n");
    EXPECT_EQ(error_of(ifo), "quillpop-dict: " + ifo + ": line 2: not a setting\n");
}

// The first tab divides the line; a later one belongs to the definition and becomes a space. Lines
// that are empty or hold just spaces are passed over.
TEST(TextReader, ReadsLinesInAnyOrderWithDuplicates) {
    TempDir dir;
    write_file(dir.file("glossary.txt"),
               "Zebra\tstriped\tanimal\r\n\n   \ncat\ta pet\ncat\ta pet\nCATS\tplural\n");
    EXPECT_EQ(read_lines_of(dir.file("glossary.txt")),
              (Lines{"cat\ta pet", "cats\tplural", "zebra\tstriped animal"}));
}

TEST(TextReader, TakesEveryLineEndAByteOrderMarkAndUnicodeSpaces) {
    // Unicode spaces are trimmed at the ends of a headword but kept inside it, as in "new york".
    // Some literals are split after an escape, because a following "c" would be read as one more
    // hex digit.
    const std::pair<std::string, Lines> cases[] = {
        {"cat\ta pet\rdog\ta barker\rzebra\tstriped\r",
         {"cat\ta pet", "dog\ta barker", "zebra\tstriped"}},
        {"cat\ta pet\r\n\r\ndog\ta barker\n\rzebra\tstriped",
         {"cat\ta pet", "dog\ta barker", "zebra\tstriped"}},
        {"\xef\xbb\xbf"
         "cat\ta pet\n",
         {"cat\ta pet"}},
        {"\xc2\xa0"
         "caf\xc3\xa9\xc2\xa0\xe3\x80\x80\tcoffee\n",
         {"caf\xc3\xa9\tcoffee"}},
        {"new\xc2\xa0york\ta city\n", {"new\xc2\xa0york\ta city"}},
    };
    for (const auto &[text, lines] : cases) {
        TempDir dir;
        write_file(dir.file("glossary.txt"), text);
        EXPECT_EQ(read_lines_of(dir.file("glossary.txt")), lines) << text;
    }
}

TEST(TextReader, NamesTheLineOfABadGlossary) {
    TempDir dir;
    const std::string path = dir.file("glossary.txt");
    const std::string prefix = "quillpop-dict: " + path + ": ";
    const std::pair<std::string, std::string> cases[] = {
        {"cat\ta pet\n\ndog a barker\n", "line 3: no tab between headword and definition\n"},
        {"cat\ta pet\ndog\ta\0barker\n"s, "line 2: a NUL byte\n"},
        {" \tno headword\n", "line 1: an empty headword\n"},
    };
    for (const auto &[text, error] : cases) {
        write_file(path, text);
        EXPECT_EQ(error_of(path), prefix + error);
    }
}

TEST(Sources, RefusesDataFilesAndMissingFiles) {
    TempDir dir;
    write_dictd(dir, "test", cat_and_dog, true);
    // One name for each kind of source, so that each gives the same system message for a missing
    // file.
    for (const char *missing : {"none.txt", "none.index", "none.ifo"}) {
        EXPECT_EQ(error_of(dir.file(missing)),
                  "quillpop-dict: " + dir.file(missing) + ": No such file or directory\n");
    }
    EXPECT_EQ(error_of(dir.file("test.dict.dz")),
              "quillpop-dict: " + dir.file("test.dict.dz") +
                  ": a data file; name its .index (dictd) or .ifo (StarDict) instead\n");
}
