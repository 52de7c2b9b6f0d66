// The mark of a held font set: one name per set of font names, the text the holder carries, and
// when a run holds the set.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "popup/font_hold_mark.h"

namespace {

const char *const latin1[] = {"-misc-fixed-medium-r-normal--11-110-75-75-c-0-iso8859-1"};
const char *const utf8[] = {
    "-misc-fixed-medium-r-normal--11-110-75-75-c-0-iso8859-1",
    "-jis-fixed-medium-r-normal--11-110-75-75-c-0-jisx0208.1983-0",
    "-isas-fangsong ti-medium-r-normal--11-110-75-75-c-0-gb2312.1980-0",
};
const char *const utf8_reordered[] = {utf8[1], utf8[0], utf8[2]};

TEST(FontHoldMark, OneNameForEachSetOfFontNames) {
    const std::vector<std::string> marks = {
        font_hold_mark_name(latin1, 1),         font_hold_mark_name(utf8, 3),
        font_hold_mark_name(utf8, 2),  // a set that lacks a charset of another
        font_hold_mark_name(utf8_reordered, 3), font_hold_mark_name(utf8, 0),
    };
    EXPECT_EQ(std::set<std::string>(marks.begin(), marks.end()).size(), marks.size());
    for (const std::string &mark : marks) {
        EXPECT_EQ(mark.rfind("_QUILLPOP_FONTS_", 0), 0u) << mark;
        EXPECT_EQ(mark.size(), 16u + 16u) << mark;
        EXPECT_EQ(mark.find_first_not_of("0123456789abcdef", 16), std::string::npos) << mark;
    }
    // The same names give the same mark in every run; this one is what xprop shows for C.UTF-8.
    EXPECT_EQ(font_hold_mark_name(utf8, 3), font_hold_mark_name(utf8, 3));
    EXPECT_EQ(font_hold_mark_name(latin1, 1), "_QUILLPOP_FONTS_5db773a7d457d61c");
}

TEST(FontHoldMark, TheHolderCarriesTheFontNamesOneALine) {
    EXPECT_EQ(font_hold_names_text(latin1, 1),
              "-misc-fixed-medium-r-normal--11-110-75-75-c-0-iso8859-1\n");
    EXPECT_EQ(font_hold_names_text(utf8, 3),
              std::string(utf8[0]) + "\n" + utf8[1] + "\n" + utf8[2] + "\n");
    EXPECT_EQ(font_hold_names_text(utf8, 0), "");
}

struct ListedCase {
    unsigned long window;
    std::vector<unsigned long> children;
    bool listed;
};

TEST(FontHoldMark, OnlyAWindowAmongTheRootsChildrenIsAskedAbout) {
    const ListedCase cases[] = {
        {0x600001, {0x200001, 0x600001, 0x400003}, true},
        {0x600001, {0x600001}, true},
        {0x600001, {0x600002, 0x200001}, false},
        {0x600001, {}, false},
        {0, {0, 0x200001}, false},  // no mark on the root
    };
    for (const ListedCase &c : cases) {
        EXPECT_EQ(is_listed(c.window, c.children.data(), c.children.size()), c.listed)
            << std::hex << c.window;
    }
}

struct NeededCase {
    bool listed, marked, needed;
};

TEST(FontHoldMark, HeldOnlyByAListedWindowThatCarriesTheMark) {
    const NeededCase cases[] = {
        {false, false, true},  // no holder, or it was killed
        {true, false, true},   // another client's window got the killed holder's id
        {true, true, false},   // a live holder
    };
    for (const NeededCase &c : cases) {
        EXPECT_EQ(font_hold_needed(c.listed, c.marked), c.needed) << c.listed << c.marked;
    }
}

}  // namespace
