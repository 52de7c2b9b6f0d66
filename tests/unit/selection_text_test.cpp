// Trailing control bytes and the length bound of the selection text.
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
        const int32_t count =
            strip_trailing_control_bytes(buffer.data(), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(std::string(buffer.data(), count), c.kept);
        EXPECT_EQ(buffer[count], '\0');
    }
}

TEST(SelectionLengthFits, LeavesRoomForTheNul) {
    EXPECT_FALSE(selection_length_fits(0, 8192));
    EXPECT_TRUE(selection_length_fits(1, 8192));
    EXPECT_TRUE(selection_length_fits(8191, 8192));
    EXPECT_FALSE(selection_length_fits(8192, 8192));
    EXPECT_FALSE(selection_length_fits(40000, 8192));
    EXPECT_FALSE(selection_length_fits(1, 1));
}

}  // namespace
