// Kept bytes: every view stays as it was kept while more are kept, and clearing keeps one block.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dict/common/kept_bytes.h"

TEST(KeptBytes, ViewsHoldWhileMoreAreKept) {
    // Many short pieces fill several blocks; a long one takes a block of its own.
    std::vector<std::string> pieces;
    pieces.reserve(20001);
    for (int i = 0; i < 20000; ++i) pieces.push_back("piece " + std::to_string(i));
    pieces.insert(pieces.begin() + 7, std::string(200000, 'x'));
    KeptBytes kept;
    std::vector<std::string_view> views;
    views.reserve(pieces.size());
    for (const std::string &piece : pieces) views.push_back(keep_bytes(kept, piece));
    EXPECT_GT(kept.blocks.size(), 2u);
    ASSERT_EQ(views.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(views[i], pieces[i]) << i;
}

TEST(KeptBytes, ClearingKeepsTheRoomOfTheLastBlock) {
    KeptBytes kept;
    EXPECT_EQ(keep_bytes(kept, std::string(70000, 'a')), std::string(70000, 'a'));
    const std::string_view last = keep_bytes(kept, "the last");
    const size_t room = kept.room;
    clear_kept(kept);
    ASSERT_EQ(kept.blocks.size(), 1u);
    EXPECT_EQ(kept.room, room + last.size());
    const std::string_view again = keep_bytes(kept, "again");
    EXPECT_EQ(again, "again");
    EXPECT_EQ(again.data(), last.data());
    clear_kept(kept);
    EXPECT_EQ(keep_bytes(kept, "").size(), 0u);
}
