// A selected word meets the dictionary: a reduced form is found, a missing word gets the
// not-found message, and a missing dictionary or an over-long message ends the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "popup_fixture.h"

namespace {

class Lookup : public PopupTest {
  protected:
    Window show(const std::string &word, const std::vector<std::string> &arguments,
                const std::string &locale = "C", const std::vector<std::string> &environment = {}) {
        start_owner({"--text", word});
        if (HasFatalFailure()) return None;
        start_quillpop(arguments, locale, environment);
        return wait_for_popup();
    }
};

TEST_F(Lookup, StudiesShowsTheLinesOfStudy) {
    Window window = show("Studies", {"-d", fixture("words.dict")});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    const Palette &palette = observer_->palette();
    EXPECT_EQ(picture.height, popup_height_px(2));
    for (int line = 0; line < 2; ++line) {
        int top = line_top(line), bottom = line_bottom(line);
        EXPECT_LT(picture.rightmost(palette.headword, top, bottom),
                  headword_x_px + observer_->text_width("C", "study"));
        EXPECT_GT(picture.rightmost(palette.headword, top, bottom),
                  headword_x_px + observer_->text_width("C", "stud"));
    }
    EXPECT_EQ(wait_quillpop(), 0);
}

TEST_F(Lookup, MissingWordShowsNotFoundMessageWithTheWordInRed) {
    std::string dictionary = fixture("words.dict");
    Window window = show("zebra", {"-d", dictionary});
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

TEST_F(Lookup, MissingDictionaryEndsWithStatus255AndNothingShown) {
    start_owner({"--text", "run"});
    ASSERT_FALSE(HasFatalFailure());
    start_quillpop({"-d", temp_.path("missing.dict")});
    EXPECT_EQ(wait_quillpop(), 255);
    EXPECT_EQ(quillpop_stderr(), "fopen: No such file or directory\n");
    EXPECT_TRUE(observer_->maps().empty());
}

// Debian's WordNet, built by quillpop-dict: "Quills" reaches the article of quill.
TEST_F(Lookup, QuillsFindsTheQuillArticleOfWordNet) {
    const std::string wordnet = "/usr/share/dictd/wn.index";
    if (access(wordnet.c_str(), R_OK) != 0) GTEST_SKIP() << "dict-wn is not installed";
    const std::string dictionary = temp_.path("wordnet.dict");
    SpawnSpec build;
    build.path = QUILLPOP_DICT_BINARY;
    build.argv = {"quillpop-dict", "build", wordnet, "-o", dictionary};
    build.environment = {"LC_ALL=C.UTF-8"};
    ASSERT_EQ(ChildProcess(build).wait_for(std::chrono::seconds(60)), 0);
    Window window = show("Quills", {"-d", dictionary}, "C.UTF-8");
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
    expect_one_found_line(show("run", {"-d", path}, "C", environment()));
    EXPECT_EQ(quillpop_stderr(), "");
}

}  // namespace
