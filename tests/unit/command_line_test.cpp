// The argument scan and the default dictionary path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/default_path.h"
#include "main/command_line.h"

namespace {

// One command line and the three results expected from it.
struct ScanCase {
    std::vector<const char *> arguments;  // after the program name
    StartAction action;
    int32_t stray_arguments;
    const char *dictionary_path;  // nullptr: none given
};

// Builds an argv as main receives it: the program name first and a null pointer last, which the
// count leaves out. For {"-d"} the vector has three elements and the count is 2. The vector is
// gone on return, but a dictionary_path in the result points at the caller's string and stays
// usable.
ArgumentScan scan(const std::vector<const char *> &arguments) {
    std::vector<char *> argv{const_cast<char *>("quillpop")};
    for (const char *argument : arguments) argv.push_back(const_cast<char *>(argument));
    argv.push_back(nullptr);
    return scan_arguments(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(ScanArguments, ActsOnEachRowOfTheArgumentTable) {
    // The rows show that the first letter after the dash decides: "-verbose" acts as "-v", and
    // "-dattached" as "-d" with the attached text ignored. Plain arguments before "-d" are stray;
    // after it each replaces the path, so "a" then "b" leaves "b". Usage and version end the scan,
    // which is why "more" after "-h" is not counted and "later" after "-v" does not replace
    // "dict".
    const ScanCase cases[] = {
        {{}, StartAction::run, 0, nullptr},
        {{"-h"}, StartAction::usage, 0, nullptr},
        {{"-help"}, StartAction::usage, 0, nullptr},
        {{"-v"}, StartAction::version, 0, nullptr},
        {{"-verbose"}, StartAction::version, 0, nullptr},
        {{"-x"}, StartAction::usage, 0, nullptr},
        {{"-"}, StartAction::usage, 0, nullptr},
        {{"--"}, StartAction::usage, 0, nullptr},
        {{"-d"}, StartAction::run, 0, nullptr},
        {{"-d", "a", "b"}, StartAction::run, 0, "b"},
        {{"stray", "-d", "dict"}, StartAction::run, 1, "dict"},
        {{"one", "two"}, StartAction::run, 2, nullptr},
        {{"-dattached", "dict"}, StartAction::run, 0, "dict"},
        {{"-debug", "dict"}, StartAction::run, 0, "dict"},
        {{"-d", "dict", "-v", "later"}, StartAction::version, 0, "dict"},
        {{"-d", "-v", "never"}, StartAction::version, 0, nullptr},
        {{"stray", "-h", "more"}, StartAction::usage, 1, nullptr},
        {{"-d", ""}, StartAction::run, 0, ""},
    };
    for (const ScanCase &c : cases) {
        const ArgumentScan result = scan(c.arguments);
        std::string label;
        for (const char *argument : c.arguments) label += std::string(argument) + " ";
        EXPECT_EQ(result.action, c.action) << label;
        EXPECT_EQ(result.stray_arguments, c.stray_arguments) << label;
        // No path and an empty path are different results: "-d" alone gives a null pointer, "-d"
        // with an empty argument gives "".
        if (c.dictionary_path == nullptr) {
            EXPECT_EQ(result.dictionary_path, nullptr) << label;
        } else {
            ASSERT_NE(result.dictionary_path, nullptr) << label;
            EXPECT_STREQ(result.dictionary_path, c.dictionary_path) << label;
        }
    }
}

TEST(ScanArguments, PathPointsAtTheArgumentItself) {
    char program[] = "quillpop";
    char option[] = "-d";
    char path[] = "/tmp/dict";
    char *argv[] = {program, option, path, nullptr};
    // Compares addresses, not text, so a scan that returned a copy of the path would fail here.
    EXPECT_EQ(scan_arguments(3, argv).dictionary_path, path);
}

using PathCase = std::pair<const char *, const char *>;  // a locale name, its default path

template <size_t n>
void expect_default_paths(const PathCase (&cases)[n]) {
    for (const auto &[locale_name, expected] : cases) {
        char *path = build_default_dictionary_path(locale_name);
        // A failed ASSERT returns from this helper alone, which must therefore return void.
        ASSERT_NE(path, nullptr);
        EXPECT_STREQ(path, expected) << locale_name;
        // The path is allocated for the caller, who releases it with free.
        std::free(path);
    }
}

TEST(DefaultDictionaryPath, TakesEverythingAfterTheFirstDot) {
    // Names without a dot leave the bare "glossan." with nothing after it. A modifier such as
    // "@euro" is part of what follows the dot and stays.
    const PathCase cases[] = {
        {"ja_JP.eucJP", "/usr/local/lib/glossan.eucJP"},
        {"en_US.UTF-8", "/usr/local/lib/glossan.UTF-8"},
        {"de_DE.ISO-8859-15@euro", "/usr/local/lib/glossan.ISO-8859-15@euro"},
        {"C", "/usr/local/lib/glossan."},
        {"POSIX", "/usr/local/lib/glossan."},
        {"", "/usr/local/lib/glossan."},
        {"C.UTF-8", "/usr/local/lib/glossan.UTF-8"},
        {"a.b.c", "/usr/local/lib/glossan.b.c"},
    };
    expect_default_paths(cases);
}

// Categories set to different locales: the name lists each, and LC_CTYPE gives the encoding.
TEST(DefaultDictionaryPath, OfCompositeNameTakesTheCodesetOfLcCtype) {
    // The codeset ends at the semicolon, and only the LC_CTYPE part counts, wherever it stands. In
    // the fourth name the first dot belongs to LC_NUMERIC, yet the result is eucJP. In the last,
    // LC_CTYPE=C has no dot, and the UTF-8 of LC_TIME must not be taken in its place.
    const PathCase cases[] = {
        {"LC_CTYPE=en_US.UTF-8;LC_NUMERIC=C", "/usr/local/lib/glossan.UTF-8"},
        {"LC_CTYPE=en_US.UTF-8;LC_NUMERIC=en_US.UTF-8;LC_TIME=en_GB.UTF-8;LC_COLLATE=en_US.UTF-8;"
         "LC_MONETARY=en_US.UTF-8;LC_MESSAGES=en_US.UTF-8;LC_PAPER=en_US.UTF-8;LC_NAME=en_US.UTF-8;"
         "LC_ADDRESS=en_US.UTF-8;LC_TELEPHONE=en_US.UTF-8;LC_MEASUREMENT=en_GB.UTF-8;"
         "LC_IDENTIFICATION=en_US.UTF-8",
         "/usr/local/lib/glossan.UTF-8"},
        {"LC_CTYPE=de_DE.ISO-8859-15@euro;LC_TIME=C", "/usr/local/lib/glossan.ISO-8859-15@euro"},
        {"LC_NUMERIC=en_GB.UTF-8;LC_CTYPE=ja_JP.eucJP", "/usr/local/lib/glossan.eucJP"},
        {"LC_CTYPE=C;LC_TIME=en_GB.UTF-8", "/usr/local/lib/glossan."},
    };
    expect_default_paths(cases);
}

}  // namespace
