// Copies bytes into the last block, or a new one when they do not fit.
#include "dict/common/kept_bytes.h"

#include <algorithm>
#include <utility>

namespace {

// Copies go into the last block, with next moving on and room shrinking by the same amount, so a
// view stays valid until clear_kept.
constexpr size_t block_bytes = 64 << 10;

}  // namespace

std::string_view keep_bytes(KeptBytes &kept, std::string_view bytes) {
    if (bytes.size() > kept.room) {
        // Bytes longer than 64 KiB get a block of exactly their size; what was left of the block
        // before stays unused.
        const size_t size = std::max(block_bytes, bytes.size());
        kept.blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        kept.next = kept.blocks.back().get();
        kept.room = size;
    }
    char *const copy = kept.next;
    std::copy(bytes.begin(), bytes.end(), copy);
    kept.next += bytes.size();
    kept.room -= bytes.size();
    return {copy, bytes.size()};
}

void clear_kept(KeptBytes &kept) {
    if (kept.blocks.empty()) return;
    char *const last = kept.blocks.back().get();
    // next - last is what the block has given out, so room is its whole size again.
    kept.room += static_cast<size_t>(kept.next - last);
    kept.next = last;
    std::swap(kept.blocks.front(), kept.blocks.back());
    kept.blocks.resize(1);
}
