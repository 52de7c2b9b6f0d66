// The break scan on the font sets the pop-up really uses, in C and C.UTF-8, against the scan
// that measures every prefix: the X library's widths do not always add up character by
// character (in C a byte of 128 or more ends the text it converts).
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>

#include "files.h"
#include "layout_pieces.h"
#include "observer.h"
#include "popup/layout.h"
#include "prefix_layout.h"
#include "random_entries.h"
#include "x_server.h"

namespace {

int32_t escapement(void *context, const char *bytes, int32_t count) {
    if (count == 0) return 0;
    return XmbTextEscapement(static_cast<XFontSet>(context), bytes, count);
}

const char *const text_pieces[] = {"a",
                                   "run ",
                                   "to move fast; ",
                                   "W",
                                   "\xe9",
                                   "caf\xc3\xa9 ",
                                   "\xe2\x82\xac",
                                   "\xcc\x81\xcc\x81",
                                   "\xe4\xb8\xad\xe6\x96\x87",
                                   "\xea\xb8\x80",
                                   "\xc3",
                                   "\xe2\x82",
                                   "\xff",
                                   "\xf0\x9f\x98\x80",
                                   "  ",
                                   "\x7f"};
const EntryRecipe recipe{text_pieces, 3, 200, 7};

TEST(LayoutOnFontSets, GivesThePiecesOfTheScanThatMeasuresEveryPrefix) {
    TempDir temp;
    PrivateXServer server(temp.file("xvfb.log"), xvfb_command({}));
    Display *display = XOpenDisplay(server.display_name().c_str());
    ASSERT_NE(display, nullptr);
    std::mt19937 random(1220);
    for (const char *locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        XFontSet font_set = popup_font_set(display);
        ASSERT_NE(font_set, nullptr) << locale;
        for (int round = 0; round < 150; ++round) {
            const RandomEntries generated = random_entries(random, recipe);
            const ResultEntry *entries = generated.entries.data();
            for (const int32_t width : {screen_width_px / 2, 301, 60}) {
                const PopupLayout fast = layout_results(
                    entries, plain_geometry, width, screen_height_px / 10, escapement, font_set);
                const PopupLayout slow = prefix_layout_results(
                    entries, plain_geometry, width, screen_height_px / 10, escapement, font_set);
                ASSERT_EQ(pieces_of(fast), pieces_of(slow)) << locale << ", round " << round;
                ASSERT_EQ(fast.size.width, slow.size.width) << locale << ", round " << round;
                ASSERT_EQ(fast.size.height, slow.size.height) << locale << ", round " << round;
            }
        }
        XFreeFontSet(display, font_set);
    }
    std::setlocale(LC_ALL, "C");
    XCloseDisplay(display);
}

}  // namespace
