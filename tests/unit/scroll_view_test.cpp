// The lines that a pop-up taller than its window shows, where they go, and its marks.
#include <gtest/gtest.h>

#include "popup/scroll_view.h"

namespace {

// The view is written as first line, shown lines, lines above and lines below.
struct ViewCase {
    const char *name;
    int32_t total_lines, window_rows, first_line;
    ScrollView view;
};

TEST(ScrollView, MarksTakeARowAtTheTopAndAtTheBottom) {
    const ViewCase cases[] = {
        {"all fit", 5, 10, 0, {0, 5, 0, 0}},
        {"all fit, however scrolled", 10, 10, 4, {0, 10, 0, 0}},
        {"at the top", 120, 53, 0, {0, 52, 0, 68}},
        {"one notch down", 120, 53, 3, {3, 51, 3, 66}},
        {"in the middle", 120, 53, 30, {30, 51, 30, 39}},
        {"at the end", 120, 53, 68, {68, 52, 68, 0}},
        {"past the end: kept to it", 120, 53, 500, {68, 52, 68, 0}},
        {"above the top: kept to it", 120, 53, -3, {0, 52, 0, 68}},
        {"two rows below the end", 120, 53, 66, {66, 51, 66, 3}},
        {"one line more than rows", 11, 10, 0, {0, 9, 0, 2}},
        {"one line more, at the end", 11, 10, 2, {2, 9, 2, 0}},
    };
    for (const ViewCase &c : cases) {
        const ScrollView view = scroll_view(c.total_lines, c.window_rows, c.first_line);
        EXPECT_EQ(view.first_line, c.view.first_line) << c.name;
        EXPECT_EQ(view.shown_lines, c.view.shown_lines) << c.name;
        EXPECT_EQ(view.lines_above, c.view.lines_above) << c.name;
        EXPECT_EQ(view.lines_below, c.view.lines_below) << c.name;
        // Every line is above, shown or below, and no row is left over or short.
        EXPECT_EQ(view.lines_above + view.shown_lines + view.lines_below, c.total_lines) << c.name;
        // Each mark takes one row, and only when lines are hidden on its side; the comparisons
        // count as 0 or 1.
        const int32_t rows = view.shown_lines + (view.lines_above > 0) + (view.lines_below > 0);
        EXPECT_EQ(rows, std::min(c.total_lines, c.window_rows)) << c.name;
    }
}

TEST(ScrollView, ANotchIsThreeLines) {
    const ScrollView top = scroll_view(120, 53, 0);
    EXPECT_EQ(notch_first_line(top, ScrollDirection::down), 3);
    // A notch up from the top may give a line before the first one, so its result is passed
    // through scroll_view(), which keeps it within the list. The same holds for a notch down from
    // the end.
    EXPECT_EQ(scroll_view(120, 53, notch_first_line(top, ScrollDirection::up)).first_line, 0);
    const ScrollView end = scroll_view(120, 53, 68);
    EXPECT_EQ(scroll_view(120, 53, notch_first_line(end, ScrollDirection::down)).first_line, 68);
    EXPECT_EQ(notch_first_line(end, ScrollDirection::up), 65);
}

// shown is the baseline within the window, or nothing for a line scrolled out of sight.
struct BaselineCase {
    int32_t baseline;  // in the whole layout
    std::optional<int32_t> shown;
};

// Lines 30 to 80 of 120 are shown below the top mark's row, in a window of 53 rows.
TEST(ShownBaseline, LinesMoveUpByWhatIsScrolledPast) {
    const ScrollView view = scroll_view(120, 53, 30);
    const BaselineCase cases[] = {
        {16 + 14 * 29, std::nullopt},  {16 + 14 * 30, 30},
        {16 + 14 * 80, 16 + 14 * 51},  {16 + 14 * 81, std::nullopt},
        {16 + 14 * 119, std::nullopt},
    };
    for (const BaselineCase &c : cases)
        EXPECT_EQ(shown_baseline(view, c.baseline, plain_geometry), c.shown);
    EXPECT_EQ(bottom_mark_baseline(view, plain_geometry), 16 + 14 * 52);
    // With nothing scrolled past and no top mark, baselines stay where the layout put them.
    const ScrollView unscrolled = scroll_view(5, 10, 0);
    EXPECT_EQ(shown_baseline(unscrolled, 16, plain_geometry), 16);
    EXPECT_EQ(shown_baseline(unscrolled, 16 + 14 * 4, plain_geometry), 16 + 14 * 4);
}

TEST(Marks, SayHowManyLinesAreOutOfSight) {
    // A count of one takes the singular, in both marks.
    EXPECT_EQ(more_rows_mark(68), "... 68 more rows");
    EXPECT_EQ(more_rows_mark(1), "... 1 more row");
    EXPECT_EQ(rows_above_mark(30), "... 30 rows above");
    EXPECT_EQ(rows_above_mark(1), "... 1 row above");
}

}  // namespace
