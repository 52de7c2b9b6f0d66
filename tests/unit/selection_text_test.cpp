// Trailing control bytes, the length bound of the selection text and when it is converted.
#include <gtest/gtest.h>

#include <string>

#include "selection/selection_text.h"

namespace {

struct StripCase {
    std::string text;
    std::string kept;
};

TEST(StripTrailingControlBytes, KeepsWhatComesBeforeTheTrailingRun) {
    using namespace std::string_literals;
    // The first byte stays even if it is a control byte, so "\n\n\n" keeps one newline and
    // "\x7f\x01" keeps its 0x7f. Control bytes with text after them stay as well. Spaces and bytes
    // above 0x7f end the trailing run.
    const StripCase cases[] = {
        {"word\n", "word"},
        {"word\0"s, "word"},
        {"word\r\n\t", "word"},
        {"two\nwords", "two\nwords"},
        {"\tlead", "\tlead"},
        {"\n\n\n", "\n"},
        {"\x7f\x01", "\x7f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"end\xff", "end\xff"},
        {"word \n", "word "},
        {"", ""},
        {"a", "a"},
    };
    for (const StripCase &c : cases) {
        std::string buffer = c.text + "XX";  // room for the NUL, and bytes that must not be read
        // The count leaves out the two added bytes, so an 'X' in the result would mean a read past
        // the text.
        const int32_t count =
            strip_trailing_control_bytes(buffer.data(), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(std::string(buffer.data(), count), c.kept);
        // For "word\n" the count is 4 and the NUL replaces the newline. For "a" nothing is
        // stripped and it replaces the first 'X'.
        EXPECT_EQ(buffer[count], '\0');
    }
}

TEST(SelectionLengthFits, LeavesRoomForTheNul) {
    // A text of 8191 bytes and its NUL fill the 8192 exactly. A length of 0 is refused as well,
    // and a buffer of one byte has room for the NUL alone.
    EXPECT_FALSE(selection_length_fits(0, 8192));
    EXPECT_TRUE(selection_length_fits(1, 8192));
    EXPECT_TRUE(selection_length_fits(8191, 8192));
    EXPECT_FALSE(selection_length_fits(8192, 8192));
    EXPECT_FALSE(selection_length_fits(40000, 8192));
    EXPECT_FALSE(selection_length_fits(1, 1));
}

struct ConversionCase {
    std::string bytes;
    SelectionEncoding encoding;
    bool locale_is_utf8;
    bool converted;
};

TEST(SelectionNeedsConversion, OnlyBytesBeyondAsciiThatAreNotTheLocalesOwn) {
    using namespace std::string_literals;
    using enum SelectionEncoding;
    // Plain ASCII, with control bytes and NUL, needs no conversion in either encoding. Beyond it,
    // from 0x80 on, Latin-1 is converted whatever the locale, and UTF-8 only when the locale is
    // not UTF-8.
    const ConversionCase cases[] = {
        {"word", utf8, true, false},        {"word", latin1, true, false},
        {"word", latin1, false, false},     {"\x01tab\t\x7f\0nul"s, latin1, true, false},
        {"", latin1, false, false},         {"caf\xc3\xa9", utf8, true, false},
        {"caf\xc3\xa9", utf8, false, true}, {"caf\xe9", latin1, true, true},
        {"caf\xe9", latin1, false, true},   {"\x80", utf8, false, true},
        {"\xff", latin1, true, true},
    };
    for (const ConversionCase &c : cases) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(c.bytes.data());
        // The size is passed along, so the row with a NUL in the middle is examined to its end.
        EXPECT_EQ(selection_needs_conversion(bytes, static_cast<long>(c.bytes.size()), c.encoding,
                                             c.locale_is_utf8),
                  c.converted)
            << c.bytes << " latin1 " << (c.encoding == latin1) << " utf8 locale "
            << c.locale_is_utf8;
    }
}

TEST(CodesetIsUtf8, TakesTheCLibrarysName) {
    EXPECT_TRUE(codeset_is_utf8("UTF-8"));
    EXPECT_FALSE(codeset_is_utf8("ISO-8859-1"));
    // The name that glibc gives to plain ASCII, the codeset of its default "C" locale.
    EXPECT_FALSE(codeset_is_utf8("ANSI_X3.4-1968"));
    EXPECT_FALSE(codeset_is_utf8(""));
}

}  // namespace
