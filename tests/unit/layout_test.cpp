// Line breaking, window size and placement, with a measurer of fixed width per byte.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "layout_pieces.h"
#include "popup/layout.h"
#include "prefix_layout.h"
#include "random_entries.h"

namespace {

constexpr int32_t byte_px = 10;
constexpr int32_t max_width = 640;
// No whole number of lines makes 10 + 14 n equal 102, so a height of 102 shows that this value was
// used and not a count of lines.
constexpr int32_t base_height = 102;

// Looks at neither the context nor the bytes, so the tests can work out each break by hand from
// byte counts alone.
int32_t fixed_width(void *, const char *, int32_t count) {
    return count * byte_px;
}

// Owns the strings and the chain of entries that points into them. A copy would still point into
// the original's strings, so one is built in place and passed by reference. The second value of
// each pair is the headword's length in bytes.
struct Entries {
    std::vector<std::string> texts;
    std::vector<ResultEntry> entries;

    Entries(std::initializer_list<std::pair<std::string, int32_t>> items) {
        // All strings are stored before any address is taken: a growing vector moves its strings,
        // and a short string usually keeps its bytes inside itself, so an earlier data() could
        // dangle.
        for (const auto &item : items) texts.push_back(item.first);
        // Sized in full first, so that &entries[i + 1] stays valid while the chain is linked. The
        // last entry ends it with a null.
        entries.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            entries[i] = {static_cast<int32_t>(texts[i].size()), std::data(items)[i].second,
                          texts[i].data(), i + 1 < texts.size() ? &entries[i + 1] : nullptr};
        }
    }
    const ResultEntry *first() const { return entries.data(); }
};

// A result that outlives its entries. The tests build the entries inside the call to lay_out, so
// they are gone by the time the result is checked.
struct Laid {
    std::vector<Piece> pieces;
    PopupSize size;
};

// Copies the pieces out while the entries they point into still live.
Laid lay_out(const Entries &entries, int32_t width = max_width) {
    const PopupLayout layout =
        layout_results(entries.first(), plain_geometry, width, base_height, fixed_width, nullptr);
    return {pieces_of(layout), layout.size};
}

constexpr PieceColour head = PieceColour::headword;
constexpr PieceColour body = PieceColour::body;

TEST(LayoutResults, AMessageWithoutHeadwordIsFittedToItsText) {
    const std::string message = "There is no word / a wrong word in the cut buffer";
    const Laid layout = lay_out({{message, 0}});
    EXPECT_EQ(layout.pieces, (std::vector<Piece>{{12, 16, message, body}}));
    // The 24 is 12 pixels on the left and 12 on the right of the text, so 49 bytes give 24 + 480 =
    // 504.
    EXPECT_EQ(layout.size.width, 24 + 48 * byte_px);  // the last byte is never measured
    EXPECT_EQ(layout.size.height, 24);
}

TEST(LayoutResults, AnEntryWithAHeadwordTakesTheFullWidth) {
    const Laid layout = lay_out({{"run to move fast ", 3}});
    // The body starts at 12 + 3 * 10 = 42, straight after the headword. That this is also the x of
    // a continuation line is chance.
    EXPECT_EQ(layout.pieces,
              (std::vector<Piece>{{12, 16, "run", head}, {42, 16, " to move fast ", body}}));
    EXPECT_EQ(layout.size.width, max_width);
    EXPECT_EQ(layout.size.height, 24);
}

TEST(LayoutResults, EachLineAddsFourteenPixels) {
    const Laid two = lay_out({{"run a ", 3}, {"run b ", 3}});
    // Each entry gives a headword piece and a body piece, so index 2 is the headword of the second
    // entry, one line of 14 pixels below 16.
    EXPECT_EQ(two.pieces[2].baseline, 30);
    EXPECT_EQ(two.size.height, 38);
    const Laid three = lay_out({{"run", 3}, {"ran", 3}, {"x", 0}});
    EXPECT_EQ(
        three.pieces,
        (std::vector<Piece>{{12, 16, "run", head}, {12, 30, "ran", head}, {12, 44, "x", body}}));
    EXPECT_EQ(three.size.height, 10 + 14 * 3);
}

TEST(LayoutResults, ALongBodyContinuesAtX42) {
    // The headword takes 10 pixels, so the body starts at 22. After 61 of its 100 bytes 39 are
    // left, and 42 + 390 + 12 = 444 stays under 640, so one more line is enough.
    const std::string text = "w" + std::string(100, 'b');
    const Laid layout = lay_out({{text, 1}});
    // 22 + 10 n + 12 reaches 640 at n = 61: that byte begins the next line.
    EXPECT_EQ(layout.pieces, (std::vector<Piece>{{12, 16, "w", head},
                                                 {22, 16, std::string(61, 'b'), body},
                                                 {42, 30, std::string(39, 'b'), body}}));
    EXPECT_EQ(layout.size.height, 38);
    EXPECT_EQ(layout.size.width, max_width);
}

TEST(LayoutResults, AWideHeadwordPushesTheWholeBodyToTheNextLine) {
    // The headword ends at 12 + 620 = 632, and with the right margin of 12 that is 644: past 640
    // before a single byte of body. The body then leaves no empty piece beside the headword.
    const std::string headword(62, 'h');
    const Laid layout = lay_out({{headword + " body", 62}});
    EXPECT_EQ(layout.pieces,
              (std::vector<Piece>{{12, 16, headword, head}, {42, 30, " body", body}}));
    EXPECT_EQ(layout.size.height, 38);
}

TEST(LayoutResults, ANarrowWindowStillPutsOneByteOnEachContinuationLine) {
    // With no bytes the line already needs 12 + 12 = 24 pixels of the 20. A continuation line has
    // even less room and still takes one byte, without which the layout would never get to the end
    // of the text.
    const Laid layout = lay_out({{"abc", 0}}, 20);
    // The first test measures no bytes and already reaches the limit: that line stays empty.
    EXPECT_EQ(layout.pieces,
              (std::vector<Piece>{{42, 30, "a", body}, {42, 44, "b", body}, {42, 58, "c", body}}));
    // Four lines for three pieces: the empty first line draws nothing but still counts in the
    // height.
    EXPECT_EQ(layout.size.height, 10 + 14 * 4);
}

TEST(LayoutResults, AWrappedMessageTakesTheFullWidth) {
    const Laid layout = lay_out({{std::string(70, 'm'), 0}});
    EXPECT_EQ(layout.pieces.size(), 2u);
    EXPECT_EQ(layout.size.width, max_width);
    EXPECT_EQ(layout.pieces[1].x, 42);
}

TEST(LayoutResults, AnEmptyListIsTheSmallestWindow) {
    const PopupLayout layout =
        layout_results(nullptr, plain_geometry, max_width, base_height, fixed_width, nullptr);
    EXPECT_TRUE(layout.pieces.empty());
    // With no text only the two margins of 12 are left. The height is the base height passed in,
    // which the tests with entries never show.
    EXPECT_EQ(layout.size.width, 24);
    EXPECT_EQ(layout.size.height, base_height);
}

// Fails the test when asked to measure a range that ends inside a character.
int32_t whole_characters_only(void *, const char *bytes, int32_t count) {
    // One state is carried through the whole range, which must therefore begin at the start of a
    // character. The bytes are read by the current LC_CTYPE, so the caller sets a UTF-8 locale
    // first. The text must hold no NUL, for which mbrlen returns 0 and the loop would not advance.
    std::mbstate_t state{};
    int32_t characters = 0;
    for (int32_t i = 0; i < count;) {
        const size_t n = std::mbrlen(bytes + i, count - i, &state);
        // (size_t)-2 is a character cut off by the end of the range, (size_t)-1 an invalid
        // sequence, such as a range that begins on a continuation byte.
        if (n == static_cast<size_t>(-2) || n == static_cast<size_t>(-1)) {
            ADD_FAILURE() << "measured a range that splits a character at byte " << i;
            return count * byte_px;
        }
        i += static_cast<int32_t>(n);
        ++characters;
    }
    return characters * byte_px;
}

TEST(LayoutResults, NeverSplitsAMultibyteCharacter) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::string text = "caf\xc3\xa9";
    // Characters of two and three bytes are mixed so that breaks fall at many byte offsets: 40 of
    // three and 80 of two make 280 bytes after the 5 of the headword.
    for (int i = 0; i < 120; ++i) text += i % 3 == 0 ? "\xe2\x82\xac" : "\xc3\xa9";
    // The headword length counts bytes: "café" is 4 characters but 5 bytes.
    ResultEntry entry{static_cast<int32_t>(text.size()), 5, text.data(), nullptr};
    // At 60 pixels a continuation line has 42 + 10 + 12 = 64 after one character, so each one
    // holds a single character, the tightest case for a break.
    for (const int32_t width : {640, 200, 60}) {
        const PopupLayout layout = layout_results(&entry, plain_geometry, width, base_height,
                                                  whole_characters_only, nullptr);
        // More than a headword and one body piece proves that the body wrapped; it also makes
        // back() valid below.
        ASSERT_GT(layout.pieces.size(), 2u);
        // The pieces are measured again for the failures this reports, not for the width: the
        // ranges drawn must be whole characters too, not just those measured during the layout.
        for (const DrawPiece &piece : layout.pieces)
            whole_characters_only(nullptr, piece.bytes, piece.count);
        // The last piece must end exactly where the text does, so no trailing bytes are lost.
        const DrawPiece &last = layout.pieces.back();
        EXPECT_EQ(last.bytes + last.count, text.data() + text.size());
    }
    // The locale belongs to the whole process; the tests that run later expect "C" again.
    std::setlocale(LC_CTYPE, "C");
}

// Measurers that a font set may behave like. Each makes a line wider as it takes more bytes, but
// not every one adds up character by character.
int32_t glyph_width(unsigned char lead, int32_t bytes) {
    // A mark adds bytes but no width, so a line's width can stay level while its range grows.
    if (lead == 0xcc || lead == 0xcd) return 0;  // combining marks
    return bytes >= 3 ? 12 : 7;
}

int32_t by_character(void *, const char *bytes, int32_t count) {
    int32_t width = 0;
    for (int32_t i = 0; i < count;) {
        // A fresh state for each character, so that a broken sequence does not spoil the reading
        // of the one after it.
        std::mbstate_t state{};
        const size_t n = std::mbrlen(bytes + i, count - i, &state);
        // The error values of mbrlen are huge as size_t, so the one comparison catches them as
        // well. A NUL, an invalid byte or a cut character counts as one byte, and the loop always
        // advances.
        const int32_t taken = n == 0 || n > static_cast<size_t>(count - i) ? 1 : n;
        width += glyph_width(static_cast<unsigned char>(bytes[i]), taken);
        i += taken;
    }
    return width;
}

// As the X library in the C locale: a byte of 128 or more ends the text it converts.
int32_t up_to_high_byte(void *, const char *bytes, int32_t count) {
    // The width stops growing at the first high byte: "ab\xc3\xa9" followed by anything measures
    // 20 pixels, however many bytes are asked for.
    int32_t converted = 0;
    while (converted < count && static_cast<unsigned char>(bytes[converted]) < 128) ++converted;
    return converted * byte_px;
}

// Every range costs a few pixels more than its bytes: widths of characters alone overstate it.
int32_t with_overhead(void *, const char *, int32_t count) {
    // Three bytes together take 35 pixels, but one and two measured apart take 15 + 25 = 40, so
    // widths of parts cannot simply be added.
    return count == 0 ? 0 : 5 + count * byte_px;
}

// A pixel more every fourth byte: widths of characters alone understate it.
int32_t wider_together(void *, const char *, int32_t count) {
    // Four bytes together take 41 pixels, while four single bytes add up to 40: a break placed by
    // the sum alone would come too late.
    return count * byte_px + count / 4;
}

struct NamedMeasurer {
    const char *name;
    MeasureText measure;
};
const NamedMeasurer measurers[] = {{"fixed", fixed_width},
                                   {"by character", by_character},
                                   {"up to a high byte", up_to_high_byte},
                                   {"with overhead", with_overhead},
                                   {"wider together", wider_together}};

// Whole characters of one to four bytes, a combining mark, and broken sequences: a lone lead byte,
// a cut character and a byte that UTF-8 never uses. No piece begins with a continuation byte, so
// one placed after a cut character cannot complete it.
const char *const text_pieces[] = {"a",
                                   "run ",
                                   "to move fast ",
                                   "\xc3\xa9",
                                   "\xe2\x82\xac",
                                   "\xcc\x81",
                                   "\xe4\xb8\xad",
                                   "\xc3",
                                   "\xe2\x82",
                                   "\xff",
                                   "\xf0\x9f\x98\x80"};
const EntryRecipe recipe{text_pieces, 4, 160, INT32_MAX};

TEST(LayoutResults, GivesThePiecesOfTheScanThatMeasuresEveryPrefix) {
    // A fixed seed, so a failing round can be run again. The generator is not reset between the
    // locales, so the second one goes on with further entries.
    std::mt19937 random(20261220);
    for (const char *locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr);
        for (int round = 0; round < 400; ++round) {
            const RandomEntries generated = random_entries(random, recipe);
            for (const NamedMeasurer &m : measurers) {
                // The widths run from roomy to too small: 90 leaves 36 pixels for text on a
                // continuation line, and 20 is less than the two margins together.
                for (const int32_t width : {640, 333, 90, 20}) {
                    const PopupLayout fast =
                        layout_results(generated.entries.data(), plain_geometry, width, base_height,
                                       m.measure, nullptr);
                    // The slow layout is the reference. Both get the same entries, measurer and
                    // width, so a difference in pieces or size lies in how the breaks are found.
                    const PopupLayout slow =
                        prefix_layout_results(generated.entries.data(), plain_geometry, width,
                                              base_height, m.measure, nullptr);
                    ASSERT_EQ(pieces_of(fast), pieces_of(slow))
                        << locale << ", " << m.name << ", " << width << ", round " << round;
                    ASSERT_EQ(fast.size.width, slow.size.width) << locale << ", " << m.name;
                    ASSERT_EQ(fast.size.height, slow.size.height) << locale << ", " << m.name;
                }
            }
        }
    }
    std::setlocale(LC_CTYPE, "C");
}

// Travels as the layout's context pointer, wraps a real measurer and sums the lengths of the
// ranges it is asked to measure, which is the cost of a layout.
struct Counted {
    MeasureText measure;
    int64_t bytes = 0;
};

int32_t counted(void *context, const char *bytes, int32_t count) {
    auto *counter = static_cast<Counted *>(context);
    counter->bytes += count;
    // The measurers wrapped here ignore their context, so they get a null one.
    return counter->measure(nullptr, bytes, count);
}

struct CostCase {
    const char *name;
    const char *locale;
    std::string text;
    MeasureText measure;
    int32_t max_width;
    int64_t most_bytes_a_byte;  // measured, for each byte of the text
};

// HEAD, then 8000 bytes of body. Appended, not "literal" + std::string: GCC 12 warns falsely
// (-Wrestrict) on that at -O3.
std::string long_body_after(const char *head) {
    std::string text(head);
    text.append(8000, 'b');
    return text;
}

TEST(LayoutResults, MeasuresEachByteABoundedNumberOfTimes) {
    // One "x" and 4094 marks, 8189 bytes that stay 7 pixels wide, so the line never fills.
    // Measuring every prefix would take about 33.5 million bytes here; the bound of 3 allows
    // 24567.
    std::string marks = "x";
    while (marks.size() + 2 <= 8190) marks += "\xcc\x81";
    // The high byte opens the body of its case, so that body measures 0 pixels and never wraps.
    // The last case uses a width of 20000 to get lines of about 1995 bytes, where a wrong first
    // estimate of the break costs much, and its bound is looser.
    const CostCase cases[] = {
        {"a long body", "C", long_body_after("w"), fixed_width, 640, 3},
        {"combining marks, never wrapping", "C.UTF-8", marks, by_character, 640, 3},
        {"a high byte, then no more growth", "C", long_body_after("w\xe9"), up_to_high_byte, 640,
         3},
        {"widths that do not add up", "C", long_body_after("w"), with_overhead, 20000, 16},
    };
    for (const CostCase &c : cases) {
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
        ResultEntry entry{static_cast<int32_t>(c.text.size()), 1, const_cast<char *>(c.text.data()),
                          nullptr};
        Counted counter{c.measure};
        const PopupLayout layout =
            layout_results(&entry, plain_geometry, c.max_width, base_height, counted, &counter);
        // The pieces are compared as well, so a low count cannot come from a wrong layout. The
        // reference calls the measurer directly and adds nothing to the counter.
        EXPECT_EQ(pieces_of(layout),
                  pieces_of(prefix_layout_results(&entry, plain_geometry, c.max_width, base_height,
                                                  c.measure, nullptr)))
            << c.name;
        EXPECT_LE(counter.bytes, c.most_bytes_a_byte * entry.length) << c.name;
    }
    std::setlocale(LC_CTYPE, "C");
}

struct PlaceCase {
    const char *name;
    PopupSize size;  // laid out
    int32_t pointer_x, pointer_y;
    PopupFrame expected;
};

// Each field is checked on its own, so a failure shows which one is off and for which case.
void expect_placed(const PlaceCase &c, ScreenArea area) {
    const PopupFrame frame = frame_popup(c.size, c.pointer_x, c.pointer_y, area, plain_geometry);
    EXPECT_EQ(frame.position.x, c.expected.position.x) << c.name;
    EXPECT_EQ(frame.position.y, c.expected.position.y) << c.name;
    EXPECT_EQ(frame.size.width, c.expected.size.width) << c.name;
    EXPECT_EQ(frame.size.height, c.expected.size.height) << c.name;
}

// 1018 pixels, 72 whole rows, are the most of a 1024-pixel screen with the border.
TEST(FramePopup, SitsBesideThePointerWithinTheScreenAndNeverOverIt) {
    // The offsets are a twentieth of the screen, 64 across and 51 down. In the middle x is 640 -
    // 64 = 576 and y is 512 - 51 - 24 = 437. A pop-up set beside the pointer also keeps 4 pixels
    // free: 1200 - 64 - 640 - 4 = 492 on the left. With 572 pixels on either side the right one
    // wins.
    const PlaceCase cases[] = {
        {"middle", {640, 24}, 640, 512, {{576, 437}, {640, 24}}},
        {"left edge", {640, 24}, 30, 512, {{0, 437}, {640, 24}}},
        {"right edge", {640, 24}, 1270, 512, {{640, 437}, {640, 24}}},
        {"top edge: below the pointer", {640, 24}, 640, 60, {{576, 111}, {640, 24}}},
        {"wider than the screen", {2000, 24}, 640, 512, {{0, 437}, {2000, 24}}},
        {"too tall for either side: right of the pointer, top on the screen's",
         {504, 2000},
         700,
         900,
         {{764, 0}, {504, 1018}}},
        {"no room on the right: left of it", {640, 2000}, 1200, 512, {{492, 0}, {640, 1018}}},
        {"room on neither side: narrower, right of it",
         {640, 2000},
         640,
         512,
         {{704, 0}, {572, 1018}}},
        {"more room on the left: narrower, left of it",
         {1000, 2000},
         700,
         512,
         {{0, 0}, {632, 1018}}},
        {"as tall as the screen", {640, 1024}, 640, 1000, {{704, 0}, {572, 1018}}},
    };
    for (const PlaceCase &c : cases) expect_placed(c, {0, 0, 1280, 1024});
}

struct AreaPlaceCase {
    ScreenArea area;
    PlaceCase place;
};

// Offsets of a twentieth of the monitor, kept to its edges; 752 pixels are the most of the
// 768-pixel monitor.
TEST(FramePopup, KeepsToTheMonitorOfThePointer) {
    constexpr ScreenArea left{0, 0, 1280, 1024};
    constexpr ScreenArea right{1280, 0, 1280, 768};
    constexpr ScreenArea lower{0, 1080, 1280, 1024};
    // A pop-up is cut to whole rows only when too tall: 54 rows are 766 pixels, and 4 more pass
    // 768, so 53 rows, 752, remain. Below the pointer 30 + 38 + 700 = 768 just fits. In the area
    // 15 wide the twentieth rounds to 0 and becomes 1, which leaves 15 - 8 - 4 = 3 on the right
    // against 2 on the left; the width never falls under 1.
    const AreaPlaceCase cases[] = {
        {left, {"left of the seam: ends on it", {640, 24}, 1250, 512, {{640, 437}, {640, 24}}}},
        {right,
         {"right of the seam: starts on it", {640, 24}, 1300, 512, {{1280, 450}, {640, 24}}}},
        {right, {"at the right edge", {640, 24}, 2550, 300, {{1920, 238}, {640, 24}}}},
        {lower,
         {"near the lower monitor's top: below", {640, 24}, 100, 1100, {{36, 1151}, {640, 24}}}},
        {lower, {"above on the lower monitor", {640, 24}, 100, 1200, {{36, 1125}, {640, 24}}}},
        {right, {"tall, pointer low: beside it", {640, 710}, 1400, 700, {{1464, 0}, {640, 710}}}},
        {right, {"fits below to the last row", {640, 700}, 1400, 30, {{1336, 68}, {640, 700}}}},
        {right, {"one row more: beside it", {640, 701}, 1400, 30, {{1464, 0}, {640, 701}}}},
        {right,
         {"taller than the monitor: cut to it", {640, 850}, 1400, 700, {{1464, 0}, {640, 752}}}},
        {right,
         {"at the monitor's right edge: left of the pointer",
          {640, 850},
          2500,
          700,
          {{1792, 0}, {640, 752}}}},
        {lower,
         {"taller than the lower monitor", {640, 1200}, 100, 2000, {{164, 1080}, {640, 1018}}}},
        {{0, 0, 15, 100},
         {"too narrow for a twentieth: a pixel between", {640, 200}, 7, 50, {{8, 0}, {3, 94}}}},
        {{0, 0, 15, 100}, {"no room at all: a pixel wide", {0, 200}, 7, 50, {{8, 0}, {1, 94}}}},
    };
    for (const AreaPlaceCase &c : cases) expect_placed(c.place, c.area);
}

}  // namespace
