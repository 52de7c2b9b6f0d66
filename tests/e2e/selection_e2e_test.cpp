// Which text reaches the lookup: the owner's answer, cut buffer 0, and the bounds and trailing
// control bytes of the text. The pop-up's shape tells what was looked up (see tests/fixtures).
#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace {

// A pop-up is told apart by its red pixels, width and height, not by reading its text. no_word and
// first_line are both one line high without red, so only their width separates them; not_found and
// entry both have red and the full width, and entry also pins the height.
enum class Shown { no_word, not_found, first_line, entry };

struct SelectionCase {
    const char *name;
    std::vector<std::string> owner;  // owner mode arguments; empty: no owner at all
    std::string selection;           // what the owner answers with
    // Absent and empty differ: nullopt leaves the cut buffer unset, while "" has the owner program
    // store zero bytes in it.
    std::optional<std::string> cut_buffer;
    Shown shown;
    int entry_lines = 0;  // for Shown::entry: the lines of the word found
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const SelectionCase &c, std::ostream *out) {
    *out << c.name;
}

// A run of one letter makes the length the only thing that varies, so cases can sit right at the
// limit: z(99) is looked up and not found, z(100) is no word.
std::string z(size_t n) {
    return std::string(n, 'z');
}

// Where both sources hold text they hold different words, so the result names the winner: "study"
// gives 2 lines, "quill" 3. The oversized texts work likewise: 8191 x's are taken and are no word,
// whereas 8192 are passed over and "quill" shows its 3 lines.
const SelectionCase cases[] = {
    {"OwnerText", {"--mode", "answer"}, "study", std::nullopt, Shown::entry, 2},
    {"CutBufferWithoutOwner", {}, "", "quill", Shown::entry, 3},
    {"OwnerWinsOverCutBuffer", {"--mode", "answer"}, "study", "quill", Shown::entry, 2},
    {"RefusalFallsBackToCutBuffer", {"--mode", "refuse"}, "study", "quill", Shown::entry, 3},
    // As older xclip answers every target: the first request already gets the text.
    {"Utf8StringForAnyTargetIsTaken",
     {"--mode", "wrong-type", "--type", "UTF8_STRING"},
     "study",
     "quill",
     Shown::entry,
     2},
    {"StringForUtf8StringFallsBackToCutBuffer",
     {"--mode", "wrong-type", "--type", "STRING"},
     "study",
     "quill",
     Shown::entry,
     3},
    {"IntegerFallsBackToCutBuffer",
     {"--mode", "wrong-type", "--type", "INTEGER"},
     "study",
     "quill",
     Shown::entry,
     3},
    {"Text8191IsTakenWhole", {"--mode", "answer"}, std::string(8191, 'x'), "quill", Shown::no_word},
    {"Text8192FallsBackToCutBuffer",
     {"--mode", "answer"},
     std::string(8192, 'x'),
     "quill",
     Shown::entry,
     3},
    {"Text40000FallsBackToCutBuffer",
     {"--mode", "answer"},
     std::string(40000, 'x'),
     "quill",
     Shown::entry,
     3},
    {"UnwrittenPropertyFallsBackToCutBuffer",
     {"--mode", "unwritten"},
     "study",
     "quill",
     Shown::entry,
     3},
    {"CutBuffer8192IsNoText", {}, "", std::string(8192, 'x'), Shown::no_word},
    {"NoOwnerNoCutBuffer", {}, "", std::nullopt, Shown::no_word},
    {"EmptyCutBuffer", {"--mode", "none"}, "", "", Shown::no_word},
    {"Word99IsLookedUp", {"--mode", "answer"}, z(99), std::nullopt, Shown::not_found},
    {"Word100IsNoWord", {"--mode", "answer"}, z(100), std::nullopt, Shown::no_word},
    // 97 + 3 bytes would be one too many for a word, unless the trailing CR, LF and tab go.
    {"TrailingCrLfTabGo", {"--mode", "answer"}, z(97) + "\r\n\t", std::nullopt, Shown::not_found},
    {"TrailingNulGoes",
     {"--mode", "answer"},
     z(99) + std::string(1, '\0'),
     std::nullopt,
     Shown::not_found},
    {"TrailingControlBytesOfCutBufferGo", {}, "", z(98) + "\n\x7f", Shown::not_found},
    // One newline is kept: an empty word then finds the first line of the dictionary.
    {"ThreeNewlinesKeepOne", {"--mode", "answer"}, "\n\n\n", std::nullopt, Shown::first_line},
};

// Each case gets a fresh fixture object, so nothing a case stores in its members carries over to
// the next.
class SelectionText : public PopupTest, public ::testing::WithParamInterface<SelectionCase> {
  protected:
    // Both texts travel through files because a program argument ends at its first NUL, and one
    // case selects a text that ends in one.
    void start_owner_for(const SelectionCase &c) {
        std::vector<std::string> arguments = c.owner;
        // In mode none the program does not take PRIMARY but can still fill the cut buffer, which
        // is how a case without an owner gets one.
        if (c.owner.empty()) arguments = {"--mode", "none"};
        // This tests for presence, not content, so an empty cut buffer is still passed on.
        if (c.cut_buffer) {
            arguments.push_back("--cut-buffer-file");
            arguments.push_back(write_temp("cut.bytes", *c.cut_buffer));
        }
        arguments.push_back("--file");
        arguments.push_back(write_temp("selection.bytes", c.selection));
        // With neither an owner nor a cut buffer no process is started at all, and the pop-up
        // meets a bare server.
        if (!c.owner.empty() || c.cut_buffer) start_owner(arguments);
    }

    void expect_shown(const Picture &picture, const SelectionCase &c) {
        const Palette &palette = observer_->palette();
        int red = picture.count(palette.headword);
        EXPECT_GT(picture.count(palette.body), 0);
        switch (c.shown) {
            case Shown::no_word:
                EXPECT_EQ(red, 0);
                EXPECT_EQ(picture.height, popup_height_px(1));
                EXPECT_EQ(picture.width,
                          fitted_padding_px + text_width(std::string(no_word_message, 48)));
                break;
            // An empty headword leaves nothing to draw in red, so the width of the dictionary's
            // first line has to prove the match.
            case Shown::first_line:
                EXPECT_EQ(red, 0);
                EXPECT_EQ(picture.height, popup_height_px(1));
                EXPECT_EQ(picture.width,
                          fitted_padding_px + text_width("apple the round fruit of a tree"));
                break;
            // Red rules out the no-word message here; the height is left unchecked.
            case Shown::not_found:
                EXPECT_GT(red, 0);
                EXPECT_EQ(picture.width, max_width_px);
                break;
            // The line count is what separates "study" from "quill", so a lookup from the wrong
            // source fails on the height.
            case Shown::entry:
                EXPECT_EQ(picture.width, max_width_px);
                EXPECT_EQ(picture.height, popup_height_px(c.entry_lines));
                expect_red_on_each_line(picture, c.entry_lines);
                break;
        }
    }

    // Expected widths are measured at run time, so they follow the font in use instead of fixed
    // numbers.
    int text_width(const std::string &text) { return observer_->text_width("C", text); }
};

// The owner has to be started before the pop-up program, which would otherwise find no selection
// or cut buffer to read. The picture is taken while the window is still up, before the wait for
// the exit. Even the fallback and no-word cases must end with status 0 and a silent stderr.
TEST_P(SelectionText, ReachesThePopup) {
    const SelectionCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start_owner_for(c));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    expect_shown(observer_->settled_picture(window), c);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionText, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
