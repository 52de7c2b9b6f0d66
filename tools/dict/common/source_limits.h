// What the tool keeps of its untrusted sources, so that memory follows what is kept and never
// what a file claims.
#pragma once
#include <cstdint>

// An article or a source line longer than this is refused: no dictionary has one, and reading
// through one that a compressed file claims costs time for nothing kept.
constexpr uint64_t max_article_bytes = 64ull << 20;
// Only this much of a longer article or source line is read; the line made from it is cut.
// Folded, it gives far more than the lookup's 8191 bytes.
constexpr uint64_t kept_article_bytes = 256ull << 10;
// A text source that is a pipe or a device may never end: no more than this is read of it.
constexpr uint64_t max_stream_source_bytes = uint64_t{1} << 30;
