// The break scan on the font sets the pop-up really uses, and on its Xft text with fontconfig's
// fallback fonts, in C and C.UTF-8, against the scan that measures every prefix: the X
// library's widths do not always add up character by character (in C a byte of 128 or more
// ends the text it converts).
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>

#include "files.h"
#include "layout_pieces.h"
#include "observer.h"
#include "popup/layout.h"
#include "popup/xft_text.h"
#include "prefix_layout.h"
#include "random_entries.h"
#include "x_server.h"

namespace {

// Both scans measure through this one function, and the font set reaches it as the untyped
// context, so any difference between their layouts comes from the scans and not from the
// measuring.
int32_t escapement(void *context, const char *bytes, int32_t count) {
    // The empty prefix is 0 wide without asking Xlib.
    if (count == 0) return 0;
    return XmbTextEscapement(static_cast<XFontSet>(context), bytes, count);
}

int32_t xft_width(void *context, const char *bytes, int32_t count) {
    return xft_text_width(*static_cast<XftText *>(context), bytes, count);
}

struct Measurer {
    MeasureText measure;
    void *context;
};

// Whole characters of one to four bytes are mixed with bytes that are no valid UTF-8. No piece
// starts with a continuation byte, so a cut sequence such as "\xe2\x82" stays cut whichever piece
// follows it.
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
    // The pop-up never closes its Xft text; held here, it stays reachable for leak checkers.
    static XftText *opened[2];
    for (const char *locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        XFontSet font_set = popup_font_set(display);
        ASSERT_NE(font_set, nullptr) << locale;
        XftText *xft = open_xft_text(display, DefaultScreen(display), "DejaVu Sans:pixelsize=13");
        ASSERT_NE(xft, nullptr) << locale;
        opened[opened[0] == nullptr ? 0 : 1] = xft;
        const Measurer measurers[] = {{escapement, font_set}, {xft_width, xft}};
        for (int round = 0; round < 150; ++round) {
            const RandomEntries generated = random_entries(random, recipe);
            const ResultEntry *entries = generated.entries.data();
            for (const int32_t width : {screen_width_px / 2, 301, 60}) {
                for (const Measurer &m : measurers) {
                    const PopupLayout fast =
                        layout_results(entries, plain_geometry, width, screen_height_px / 10,
                                       m.measure, m.context);
                    const PopupLayout slow =
                        prefix_layout_results(entries, plain_geometry, width, screen_height_px / 10,
                                              m.measure, m.context);
                    const bool on_xft = m.context == xft;
                    ASSERT_EQ(pieces_of(fast), pieces_of(slow))
                        << locale << ", round " << round << ", Xft " << on_xft;
                    ASSERT_EQ(fast.size.width, slow.size.width) << locale << ", round " << round;
                    ASSERT_EQ(fast.size.height, slow.size.height) << locale << ", round " << round;
                }
            }
        }
        XFreeFontSet(display, font_set);
    }
    std::setlocale(LC_ALL, "C");
    XCloseDisplay(display);
}

}  // namespace
