// The argument scan and the default dictionary path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/default_path.h"
#include "main/command_line.h"

namespace {

struct ScanCase {
    std::vector<const char *> arguments;  // after the program name
    StartAction action;
    int32_t stray_arguments;
    const char *dictionary_path;  // nullptr: none given
};

ArgumentScan scan(const std::vector<const char *> &arguments) {
    std::vector<char *> argv{const_cast<char *>("quillpop")};
    for (const char *argument : arguments) argv.push_back(const_cast<char *>(argument));
    argv.push_back(nullptr);
    return scan_arguments(static_cast<int>(argv.size()) - 1, argv.data());
}

TEST(ScanArguments, ActsOnEachRowOfTheArgumentTable) {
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
    EXPECT_EQ(scan_arguments(3, argv).dictionary_path, path);
}

TEST(DefaultDictionaryPath, TakesEverythingAfterTheFirstDot) {
    const std::pair<const char *, const char *> cases[] = {
        {"ja_JP.eucJP", "/usr/local/lib/glossan.eucJP"},
        {"en_US.UTF-8", "/usr/local/lib/glossan.UTF-8"},
        {"de_DE.ISO-8859-15@euro", "/usr/local/lib/glossan.ISO-8859-15@euro"},
        {"C", "/usr/local/lib/glossan."},
        {"POSIX", "/usr/local/lib/glossan."},
        {"", "/usr/local/lib/glossan."},
        {"C.UTF-8", "/usr/local/lib/glossan.UTF-8"},
        {"LC_CTYPE=en_US.UTF-8;LC_NUMERIC=C", "/usr/local/lib/glossan.UTF-8;LC_NUMERIC=C"},
        {"a.b.c", "/usr/local/lib/glossan.b.c"},
    };
    for (const auto &[locale_name, expected] : cases) {
        char *path = build_default_dictionary_path(locale_name);
        ASSERT_NE(path, nullptr);
        EXPECT_STREQ(path, expected) << locale_name;
        std::free(path);
    }
}

}  // namespace
