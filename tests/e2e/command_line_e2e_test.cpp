// Options, the locale check and a missing display, seen from outside: standard error and status.
#include <gtest/gtest.h>

#include <filesystem>

#include "popup_fixture.h"

namespace {

// The project's version as the program prints it: each number after the first in two columns,
// so that 0.9.3 reads "0. 9. 3".
std::string printed_version(const std::string &version) {
    std::string printed;
    size_t start = 0;
    for (size_t dot = version.find('.'); start <= version.size(); dot = version.find('.', start)) {
        const std::string number = version.substr(start, dot - start);
        if (start > 0) printed += number.size() < 2 ? ". " : ".";
        printed += number;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return "quillpop version " + printed + "\n";
}

const std::string version_line = printed_version(QUILLPOP_VERSION);
constexpr char bogus_locale[] = "LC_ALL=xx_XX.bogus";

struct OptionCase {
    std::vector<std::string> arguments;
    std::string expected_stderr;
    int status;
};

struct FailureCase {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string usage;  // written before the report
    std::string call;   // the report is the call's name, ": " and the system's error text
};

// Options come before the locale and the display, so these run with neither usable.
const OptionCase option_cases[] = {
    {{"-h"}, usage_line, 0},
    {{"-help"}, usage_line, 0},
    {{"-x"}, usage_line, 0},
    {{"-"}, usage_line, 0},
    {{"--"}, usage_line, 0},
    {{"-v"}, version_line, 0},
    {{"-verbose"}, version_line, 0},
    {{"-d", "-v"}, version_line, 0},
    {{"-d", "some.dict", "-v", "-h"}, version_line, 0},
    {{"-h", "-v"}, usage_line, 0},
    {{"stray", "-h"}, std::string(usage_line) + usage_line, 0},
    {{"one", "two", "-v"}, std::string(usage_line) + usage_line + version_line, 0},
};

// A stray argument earns its usage line before the locale is looked at.
const FailureCase failure_cases[] = {
    {{}, {bogus_locale}, "", "setlocale"},
    {{}, {"LC_ALL=C"}, "", "XOpenDisplay"},
    {{"stray"}, {bogus_locale}, usage_line, "setlocale"},
    {{"stray", "-d", "some.dict"}, {"LC_ALL=C"}, usage_line, "XOpenDisplay"},
};

struct ReportCase {
    std::vector<std::string> environment;
    std::string report;  // the whole of standard error
};

// The X library sets no errno: the report says what failed instead.
const ReportCase x_report_cases[] = {
    {{"LC_ALL=C"}, "XOpenDisplay: DISPLAY is not set\n"},
    {{"LC_ALL=C", "DISPLAY="}, "XOpenDisplay: DISPLAY is not set\n"},
    {{"LC_ALL=C", "DISPLAY=not-a-display-name"},
     "XOpenDisplay: cannot open display \"not-a-display-name\"\n"},
    {{"LANG=C.UTF-8", "LC_TIME=C", "DISPLAY=not-a-display-name"},
     "XOpenDisplay: cannot open display \"not-a-display-name\"\n"},
};

class CommandLineTest : public ::testing::Test {
  protected:
    std::optional<int> run(const std::vector<std::string> &arguments,
                           const std::vector<std::string> &environment) {
        std::vector<std::string> full = environment;
        full.push_back("PATH=/usr/bin:/bin");
        ChildProcess process(quillpop_spec(arguments, full, temp_.file("stderr")));
        return process.wait_for(exit_limit);
    }
    std::string error_text() const { return read_file(temp_.file("stderr")); }

    TempDir temp_;
};

TEST_F(CommandLineTest, OptionsAreActedOnBeforeLocaleAndDisplay) {
    for (const OptionCase &c : option_cases) {
        std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run(c.arguments, {bogus_locale}), c.status) << shown;
        EXPECT_EQ(error_text(), c.expected_stderr) << shown;
    }
}

TEST_F(CommandLineTest, FailedCallsAreReportedWithStatusOne) {
    for (const FailureCase &c : failure_cases) {
        std::string shown = ::testing::PrintToString(c.arguments) + " with " +
                            ::testing::PrintToString(c.environment);
        EXPECT_EQ(run(c.arguments, c.environment), 1) << shown;
        std::string text = error_text();
        std::string report = c.usage + c.call + ": ";
        EXPECT_EQ(text.rfind(report, 0), 0u) << shown << ": " << text;
        EXPECT_GT(text.size(), report.size() + 1) << shown << ": " << text;
        EXPECT_EQ(text.find('\n', c.usage.size()), text.size() - 1) << shown << ": " << text;
    }
}

TEST_F(CommandLineTest, FailedXCallsSayWhatFailed) {
    for (const ReportCase &c : x_report_cases) {
        const std::string shown = ::testing::PrintToString(c.environment);
        EXPECT_EQ(run({"-d", "some.dict"}, c.environment), 1) << shown;
        EXPECT_EQ(error_text(), c.report) << shown;
    }
}

// The C library knows a locale made in a private folder; the X library knows no such name.
TEST_F(CommandLineTest, LocaleThatTheXLibraryLacksIsNamed) {
    const std::string folder = temp_.file("locales");
    std::filesystem::create_directory(folder);
    SpawnSpec make;
    make.path = "/usr/bin/localedef";
    make.argv = {"localedef", "-i", "en_US", "-f", "UTF-8", folder + "/xx_YY.UTF-8"};
    make.environment = {"PATH=/usr/bin:/bin"};
    ASSERT_EQ(ChildProcess(make).wait_for(exit_limit), 0);
    const std::string report =
        "XSupportslocale: the X library does not support the locale \"xx_YY.UTF-8\"\n";
    for (const std::vector<std::string> &locale :
         {std::vector<std::string>{"LC_ALL=xx_YY.UTF-8"},
          std::vector<std::string>{"LANG=xx_YY.UTF-8", "LC_TIME=C"}}) {
        std::vector<std::string> environment = locale;
        environment.push_back("LOCPATH=" + folder);
        EXPECT_EQ(run({}, environment), 1) << locale[0];
        EXPECT_EQ(error_text(), report) << locale[0];
    }
}

}  // namespace
