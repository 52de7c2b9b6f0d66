// Bytes kept in blocks that never move, so that a view of them holds while more are kept: the
// lines of a large dictionary and the forms weighed for it cost their bytes, not a string each.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

struct KeptBytes {
    std::vector<std::unique_ptr<char[]>> blocks;
    char *next = nullptr;
    size_t room = 0;  // left in the last block
};

// Keeps a copy of the bytes, and returns the view of it.
std::string_view keep_bytes(KeptBytes &kept, std::string_view bytes);
// Lets go of every byte kept, keeping the room of the last block for the next ones.
void clear_kept(KeptBytes &kept);
