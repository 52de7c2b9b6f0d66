// What the pop-up draws: the no-word message fitted to its text, a dictionary line with its
// headword in red, and a long definition broken into lines that continue at x 42.
#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace {

class Drawing : public PopupTest {
  protected:
    Picture shown(const std::vector<std::string> &owner) {
        Window window = show(owner);
        if (window == None) return {};
        return observer_->settled_picture(window);
    }
    int width(const std::string &text) { return observer_->text_width("C", text); }
};

TEST_F(Drawing, NoWordMessageIsNavyOnKhakiAndFitsItsText) {
    Picture picture = shown({});
    const Palette &palette = observer_->palette();
    std::string message = no_word_message;
    EXPECT_EQ(picture.height, popup_height_px(1));
    EXPECT_EQ(picture.width, fitted_padding_px + width(message.substr(0, message.size() - 1)));
    EXPECT_EQ(picture.count(palette.headword), 0);
    EXPECT_GT(picture.count(palette.body), 0);
    EXPECT_EQ(picture.count(palette.body),
              picture.count(palette.body, line_top(0), line_bottom(0)));
    EXPECT_GE(picture.leftmost(palette.body), headword_x_px);
    EXPECT_LE(picture.leftmost(palette.body), headword_x_px + 2);
    EXPECT_LT(picture.rightmost(palette.body), headword_x_px + width(message));
    EXPECT_EQ(picture.count(palette.background) + picture.count(palette.body),
              picture.width * picture.height);
    EXPECT_EQ(wait_quillpop(), 0);
}

TEST_F(Drawing, OneLineEntryIsFullWidthWithRedHeadwordAndNavyBody) {
    Picture picture = shown({"--text", "run"});
    const Palette &palette = observer_->palette();
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_EQ(picture.height, popup_height_px(1));
    EXPECT_GT(picture.count(palette.headword), 0);
    EXPECT_GE(picture.leftmost(palette.headword), headword_x_px);
    EXPECT_LT(picture.rightmost(palette.headword), headword_x_px + width("run"));
    EXPECT_GE(picture.leftmost(palette.body), headword_x_px + width("run "));
    EXPECT_LT(picture.rightmost(palette.body), headword_x_px + width("run to move fast"));
    EXPECT_EQ(wait_quillpop(), 0);
}

// More lines than baselines of 16 bits can reach: the window is cut to the 72 rows that the
// screen holds, and the lines past them, reached with the wheel, must not wrap round onto the
// first ones. A form keeps at most 2339 lines, so the lines come from entries that wrap: 2339
// of four lines or more put line 4680, whose baseline 16 + 14 * 4680 = 65536 wraps to 0, well
// inside the list. The top of the window must then look exactly as it does for the first few
// hundred entries alone, down to the row of the mark that counts the lines below.
TEST_F(Drawing, LinesPastTheTallestWindowDoNotWrapOntoTheFirst) {
    constexpr int kept_entries = 2339;
    constexpr int reference_entries = 300;
    constexpr int screen_rows = 72;
    constexpr int tallest_window_px = 10 + 14 * screen_rows;
    // Taller than the screen, the window stands beside the pointer from the screen's top. The
    // last row is the mark's; the rows above it are compared.
    const int rows_compared = line_top(screen_rows - 1);
    constexpr int pointer_x = screen_width_px / 2;
    constexpr int outside_x = (pointer_x - offset_x_px) / 2;
    const std::string line = "tall\t" + std::string(300, 'm') + "\n";
    std::string tall;
    std::string reference;
    for (int i = 0; i < kept_entries; ++i) tall += line;
    for (int i = 0; i < reference_entries; ++i) reference += line;
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "tall"}));
    Picture top[2];
    const std::string *dictionaries[2] = {&reference, &tall};
    for (int run = 0; run < 2; ++run) {
        observer_->warp_pointer(pointer_x, 0);
        start_quillpop(
            {"-d", write_temp("tall" + std::to_string(run) + ".dict", *dictionaries[run])});
        Window window = wait_for_popup();
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        const WindowFacts facts = observer_->facts(window);
        EXPECT_EQ(facts.y, 0);
        EXPECT_EQ(facts.height, tallest_window_px);
        top[run] = observer_->settled_picture(window, rows_compared);
        ASSERT_EQ(top[run].height, rows_compared);
        observer_->warp_pointer(outside_x, 0);
        EXPECT_EQ(wait_quillpop(), 0);
        observer_->forget_windows();
    }
    EXPECT_GT(top[1].count(observer_->palette().headword, line_top(0), line_bottom(0)), 0);
    EXPECT_TRUE(top[1].pixels == top[0].pixels) << "lines past the cut are drawn at the top";
    EXPECT_GT(top[1].count(observer_->palette().body, rows_compared - 16, rows_compared - 1), 0);
}

TEST_F(Drawing, LongDefinitionContinuesAtX42) {
    Picture picture = shown({"--text", "wrap"});
    const Palette &palette = observer_->palette();
    EXPECT_EQ(picture.width, max_width_px);
    int lines = 1;
    while (popup_height_px(lines) < picture.height) ++lines;
    ASSERT_EQ(popup_height_px(lines), picture.height);
    ASSERT_GE(lines, 2);
    // The body is 200 x's, so every line starts with one: its ink lies as far right of the pen
    // on the first line as on the others.
    int bearing = picture.leftmost(palette.body, line_top(0), line_bottom(0)) -
                  (headword_x_px + width("wrap "));
    EXPECT_GE(bearing, 0);
    EXPECT_GT(picture.count(palette.headword, line_top(0), line_bottom(0)), 0);
    for (int line = 1; line < lines; ++line) {
        int top = line_top(line), bottom = line_bottom(line);
        EXPECT_EQ(picture.leftmost(palette.body, top, bottom), continuation_x_px + bearing) << line;
        EXPECT_EQ(picture.count(palette.headword, top, bottom), 0) << line;
    }
    for (int line = 0; line < lines; ++line) {
        EXPECT_LT(picture.rightmost(palette.body, line_top(line), line_bottom(line)),
                  max_width_px - right_margin_px + width("x"))
            << line;
    }
    EXPECT_EQ(wait_quillpop(), 0);
}

}  // namespace
