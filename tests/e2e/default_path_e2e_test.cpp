// The default dictionary on a desktop whose categories name different locales, as regional
// formats set them: quillpop-dict installs it where quillpop then reads it. A preloaded shim
// takes both to the test's folder in place of /usr/local/lib.
#include <gtest/gtest.h>

#include <filesystem>

#include "popup_fixture.h"

namespace {

// The shim swaps only this leading part of a path, so a codeset suffix survives:
// /usr/local/lib/glossan.UTF-8 becomes glossan.UTF-8 in the test's folder.
constexpr char real_default_path[] = "/usr/local/lib/glossan";
constexpr milliseconds install_limit{20000};

struct RegionalCase {
    const char *name;
    std::vector<std::string> locale_environment;  // no LC_ALL: the categories differ
    std::string codeset;                          // of LC_CTYPE
    const char *ctype_locale;                     // for the width of the word drawn
    std::string word;                             // in the encoding of LC_CTYPE
};

void PrintTo(const RegionalCase &c, std::ostream *out) {
    *out << c.name;
}

// Neither case sets LC_CTYPE, so LANG decides it. In the second, a codeset wrongly taken from
// LC_TIME or LC_NUMERIC would be UTF-8 instead of ISO-8859-1.
const RegionalCase regional_cases[] = {
    {"Utf8WithBritishFormats",
     {"LANG=en_US.UTF-8", "LC_TIME=en_GB.UTF-8", "LC_MEASUREMENT=en_GB.UTF-8",
      "LC_PAPER=en_GB.UTF-8"},
     "UTF-8",
     "en_US.UTF-8",
     "caf\xc3\xa9"},
    {"Latin1WithUtf8Formats",
     {"LANG=en_US.ISO-8859-1", "LC_TIME=en_GB.UTF-8", "LC_NUMERIC=C.UTF-8"},
     "ISO-8859-1",
     "en_US.ISO-8859-1",
     "caf\xe9"},
};

// Whether the real file is there, and when it last changed.
std::optional<std::filesystem::file_time_type> real_file_state(const std::string &path) {
    // With an error_code a missing file gives nullopt rather than an exception, and two absent
    // states compare equal.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return time;
}

class RegionalFormats : public PopupTest, public ::testing::WithParamInterface<RegionalCase> {
  protected:
    std::vector<std::string> environment() const {
        std::vector<std::string> environment = GetParam().locale_environment;
        // The shim leaves a path alone unless both QUILLPOP_E2E variables are set, so dropping
        // either would let the install reach for the real folder.
        environment.insert(environment.end(),
                           {std::string("LD_PRELOAD=") + QUILLPOP_DEFAULT_PATH_SHIM,
                            std::string("QUILLPOP_E2E_PATH_FROM=") + real_default_path,
                            "QUILLPOP_E2E_PATH_TO=" + temp_.file("glossan")});
        return environment;
    }

    // Runs the tool with the locale and shim settings the pop-up later gets, so that both arrive
    // at the same codeset and the same redirected path.
    std::optional<int> install(const std::string &source) {
        SpawnSpec spec;
        spec.path = QUILLPOP_DICT_BINARY;
        spec.argv = {"quillpop-dict", "install", source};
        spec.environment = environment();
        spec.environment.push_back("PATH=/usr/bin:/bin");
        const std::vector<std::string> sanitizer = sanitizer_environment();
        spec.environment.insert(spec.environment.end(), sanitizer.begin(), sanitizer.end());
        spec.stderr_path = temp_.file("install.stderr");
        return ChildProcess(spec).wait_for(install_limit);
    }
};

TEST_P(RegionalFormats, InstallWritesTheDictionaryThatQuillpopReads) {
    const RegionalCase &c = GetParam();
    // The parentheses make a std::string first; two character arrays cannot be added.
    const std::string real_path = real_default_path + ("." + c.codeset);
    const auto real_before = real_file_state(real_path);
    const std::string source = write_temp("words.txt", read_file(fixture("words.dict")));

    EXPECT_EQ(install(source), 0) << read_file(temp_.file("install.stderr"));
    // rfind from position 0 tests for a prefix. The message names the real path because the shim
    // changes what the calls receive, not the program's own strings.
    EXPECT_EQ(
        read_file(temp_.file("install.stderr")).rfind("quillpop-dict: " + real_path + ": ", 0), 0u)
        << read_file(temp_.file("install.stderr"));
    std::vector<std::string> installed;
    for (const std::string &name : temp_.names()) {
        if (name.starts_with("glossan")) installed.push_back(name);
    }
    // One exact name rules out a leftover file beginning with glossan as well as a dictionary for
    // a second codeset.
    EXPECT_EQ(installed, std::vector<std::string>{"glossan." + c.codeset});
    EXPECT_EQ(real_file_state(real_path), real_before);

    // The owner holds UTF-8 in both cases; under Latin-1 its two bytes c3 a9 must come out as the
    // single e9 of c.word.
    Window window = show({"--mode", "toolkit", "--text", "caf\xc3\xa9"}, {}, "", environment());
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    // words.dict has two lines for this word, while the no-word message is one line high.
    EXPECT_EQ(picture.height, popup_height_px(2));
    expect_headword_on_each_line(picture, c.ctype_locale, c.word, 2);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionalFormats, ::testing::ValuesIn(regional_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
