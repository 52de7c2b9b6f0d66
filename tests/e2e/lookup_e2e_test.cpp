// A selected word meets the dictionary: a reduced form is found, a missing word gets the
// not-found message, a dictionary that cannot be read is shown as such, and an over-long message
// ends the run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "button_hand.h"
#include "dict/command/commands.h"
#include "peers.h"
#include "popup_fixture.h"

namespace {

class Lookup : public PopupTest {};

TEST_F(Lookup, StudiesShowsTheLinesOfStudy) {
    Window window = show({"--text", "Studies"}, {"-d", fixture("words.dict")});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.height, popup_height_px(2));
    expect_headword_on_each_line(picture, "C", "study", 2);
    EXPECT_EQ(wait_quillpop(), 0);
}

TEST_F(Lookup, MissingWordShowsNotFoundMessageWithTheWordInRed) {
    std::string dictionary = fixture("words.dict");
    Window window = show({"--text", "zebra"}, {"-d", dictionary});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    const Palette &palette = observer_->palette();
    std::string message = "zebra is not found in \"" + dictionary + "\".";
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_EQ(picture.height, popup_height_px(1));
    EXPECT_GE(picture.leftmost(palette.headword), headword_x_px);
    EXPECT_LT(picture.rightmost(palette.headword),
              headword_x_px + observer_->text_width("C", "zebra"));
    EXPECT_GE(picture.leftmost(palette.body), headword_x_px + observer_->text_width("C", "zebra "));
    EXPECT_LT(picture.rightmost(palette.body), headword_x_px + observer_->text_width("C", message));
    EXPECT_GT(picture.rightmost(palette.body),
              headword_x_px + observer_->text_width("C", message.substr(0, message.size() - 2)));
    EXPECT_EQ(wait_quillpop(), 0);
}

// The message shows the word up to its NUL, and only those bytes are red.
TEST_F(Lookup, MissingWordWithANulIsRedOnlyUpToTheNul) {
    using namespace std::string_literals;
    start_owner({"--file", write_temp("word", "zeb\0ra"s)});
    ASSERT_FALSE(HasFatalFailure());
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    const Palette &palette = observer_->palette();
    EXPECT_LT(picture.rightmost(palette.headword),
              headword_x_px + observer_->text_width("C", "zeb"));
    EXPECT_LT(picture.leftmost(palette.body), headword_x_px + observer_->text_width("C", "zeb is"));
    EXPECT_EQ(wait_quillpop(), 0);
}

// From a key binding standard error goes nowhere: the pop-up shows the same two lines, and the
// run ends as any other does, with status 255. Nothing is read from a path that is not a
// regular file: a FIFO with no writer would block, /dev/zero never end (and --cpu stops it).
struct FailureCase {
    const char *name;
    std::string dictionary;  // "": the default, which the shim takes to the test's folder
    std::string reason;
    std::string advice;
    bool click;  // ended by a click, not by the idle time-out
};

void PrintTo(const FailureCase &c, std::ostream *out) {
    *out << c.name;
}

const std::string option_advice = ": name a dictionary file after -d.";
const FailureCase failure_cases[] = {
    {"MissingDictionary", "@/missing.dict", "fopen: No such file or directory",
     " cannot be opened" + option_advice, false},
    {"FolderAsDictionary", "@", "fopen: Is a directory", " is a folder" + option_advice, true},
    {"DeviceAsDictionary", "/dev/zero", "fopen: Not a regular file",
     " is not a regular file" + option_advice, false},
    {"FifoAsDictionary", "@/fifo", "fopen: Not a regular file",
     " is not a regular file" + option_advice, false},
    {"DefaultPathMissing", "", "fopen: No such file or directory",
     " cannot be opened: make it with \"sudo quillpop-dict install\", run in the same locale.",
     false},
};

class DictionaryFailure : public Lookup, public ::testing::WithParamInterface<FailureCase> {
  protected:
    // quillpop under prlimit, which execs it under the same pid.
    void start_limited(const std::vector<std::string> &arguments,
                       const std::vector<std::string> &environment) {
        SpawnSpec spec = quillpop_spec(arguments, environment, temp_.file("quillpop.stderr"));
        spec.argv[0] = spec.path;
        spec.argv.insert(spec.argv.begin(), {"prlimit", "--cpu=10"});
        spec.path = "/usr/bin/prlimit";
        quillpop_started_ = std::chrono::steady_clock::now();
        quillpop_ = std::make_unique<ChildProcess>(spec);
    }
};

TEST_P(DictionaryFailure, ThePopupAndStandardErrorSayWhatToDo) {
    const FailureCase &c = GetParam();
    REQUIRE_PROGRAM("xdotool", "xdotool");
    ASSERT_EQ(mkfifo(temp_.file("fifo").c_str(), 0600), 0);
    std::string path = c.dictionary;
    if (path.starts_with("@")) path = temp_.path() + path.substr(1);
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    if (path.empty()) {
        // The shim is preloaded into quillpop alone: prlimit is not built with the sanitizers.
        path = "/usr/local/lib/glossan.UTF-8";
        start_quillpop({}, "C.UTF-8",
                       {std::string("LD_PRELOAD=") + QUILLPOP_DEFAULT_PATH_SHIM,
                        "QUILLPOP_E2E_PATH_FROM=/usr/local/lib/glossan",
                        "QUILLPOP_E2E_PATH_TO=" + temp_.file("glossan"),
                        "ASAN_OPTIONS=verify_asan_link_order=0"});
    } else {
        start_limited({"-d", path}, {"DISPLAY=" + server_->display_name(), "LC_ALL=C.UTF-8",
                                     "PATH=/usr/bin:/bin"});
    }
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    const Picture picture = observer_->settled_picture(window);
    const unsigned long body = observer_->palette().body;
    // The reason alone on the first row, the advice on the rows below it.
    EXPECT_EQ(picture.count(observer_->palette().headword), 0);
    EXPECT_LT(picture.rightmost(body, line_top(0), line_bottom(0)),
              headword_x_px + observer_->text_width("C.UTF-8", c.reason));
    EXPECT_GT(picture.rightmost(body, line_top(0), line_bottom(0)),
              headword_x_px + observer_->text_width("C.UTF-8", without_last_character(c.reason)));
    EXPECT_GT(picture.count(body, line_top(1), line_bottom(1)), 0);
    EXPECT_GE(picture.height, popup_height_px(2));
    if (c.click) {
        const WindowFacts facts = observer_->facts(window);
        ASSERT_NO_FATAL_FAILURE(press_and_release(*server_, facts.x + 20, facts.y + 10, 1, 60));
    }
    EXPECT_EQ(wait_quillpop(c.click ? milliseconds(2000) : exit_limit), 255);
    EXPECT_EQ(quillpop_stderr(), c.reason + "\nThe dictionary \"" + path + "\"" + c.advice + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, DictionaryFailure, ::testing::ValuesIn(failure_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Debian's WordNet, built by quillpop-dict: "Quills" reaches the article of quill.
TEST_F(Lookup, QuillsFindsTheQuillArticleOfWordNet) {
    REQUIRE_FILE(default_install_source, default_install_package);
    const std::string dictionary = temp_.file("wordnet.dict");
    ASSERT_EQ(run_quillpop_dict({"build", default_install_source, "-o", dictionary},
                                std::chrono::seconds(60)),
              0);
    Window window = show({"--text", "Quills"}, {"-d", dictionary}, "C.UTF-8");
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    const Palette &palette = observer_->palette();
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_GT(picture.height, popup_height_px(1));  // the article wraps
    EXPECT_LT(picture.rightmost(palette.headword),
              headword_x_px + observer_->text_width("C.UTF-8", "quill"));
    EXPECT_GT(picture.rightmost(palette.headword),
              headword_x_px + observer_->text_width("C.UTF-8", "quil"));
    EXPECT_GT(picture.count(palette.body), 0);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

// Debian's WordNet, built by quillpop-dict with its inflection lines or without them.
class WordNetLookup : public Lookup {
  protected:
    std::string build_wordnet(const std::vector<std::string> &options) {
        std::vector<std::string> arguments = {"build", default_install_source};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"-o", temp_.file("wordnet.dict")});
        EXPECT_EQ(run_quillpop_dict(arguments, std::chrono::seconds(60)), 0);
        return temp_.file("wordnet.dict");
    }
    // How far the red headword of the first line reaches.
    int headword_end(const std::string &dictionary, const std::string &word) {
        Window window = show({"--text", word}, {"-d", dictionary}, "C.UTF-8");
        if (window == None) return 0;
        Picture picture = observer_->settled_picture(window);
        EXPECT_EQ(wait_quillpop(), 0);
        EXPECT_EQ(quillpop_stderr(), "");
        return picture.rightmost(observer_->palette().headword, line_top(0), line_bottom(0));
    }
};

// Without a line of its own, "Hoped" loses its ending to the chain and lands on the article of
// hop, whose three letters are the red headword; its inflection line shows the whole word in red.
TEST_F(WordNetLookup, HopedShowsItsOwnInflectionLine) {
    REQUIRE_FILE(default_install_source, default_install_package);
    const int reach = headword_end(build_wordnet({}), "Hoped");
    EXPECT_GT(reach, headword_x_px + observer_->text_width("C.UTF-8", "hope"));
    EXPECT_LT(reach, headword_x_px + observer_->text_width("C.UTF-8", "hoped"));
}

TEST_F(WordNetLookup, HopedLandsOnHopWithoutInflections) {
    REQUIRE_FILE(default_install_source, default_install_package);
    const int reach = headword_end(build_wordnet({"--no-inflections"}), "Hoped");
    EXPECT_GT(reach, headword_x_px + observer_->text_width("C.UTF-8", "ho"));
    EXPECT_LT(reach, headword_x_px + observer_->text_width("C.UTF-8", "hop"));
}

// No file system here takes a path of this length; a preloaded shim opens the fixture instead.
class OverLongPath : public Lookup {
  protected:
    const std::string path = "/quillpop/" + std::string(8200, 'p') + ".dict";
    std::vector<std::string> environment() const {
        return {std::string("LD_PRELOAD=") + QUILLPOP_LONG_PATH_SHIM,
                "QUILLPOP_E2E_LONG_PATH_TARGET=" + fixture("words.dict"),
                "ASAN_OPTIONS=verify_asan_link_order=0"};
    }
};

TEST_F(OverLongPath, MissingWordEndsWithTheMessageOnStandardError) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "zebra"}));
    start_quillpop({"-d", path}, "C", environment());
    EXPECT_EQ(wait_quillpop(), 1);
    EXPECT_EQ(quillpop_stderr(), "zebra is not found in " + path + ", and too long\n");
    EXPECT_TRUE(observer_->maps().empty());
}

TEST_F(OverLongPath, KnownWordIsStillShown) {
    expect_one_found_line(show({"--text", "run"}, {"-d", path}, "C", environment()));
    EXPECT_EQ(quillpop_stderr(), "");
}

}  // namespace
