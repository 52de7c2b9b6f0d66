// Finds, among many dictionary lines, the next one that begins with a byte a search wants.
#pragma once

constexpr int byte_values = 256;

struct FirstBytes {
    bool marks[byte_values];  // the first bytes of the lines wanted
    unsigned char low;        // no marked byte lies below low
    unsigned char high;       // nor above high
};

// Passes over the chunks of bytes in which no newline is followed by a byte from low to high;
// returns where the first chunk that may hold one begins, or where too few bytes are left.
using ChunkSkipper = const char *(*)(const char *at, const char *end, const FirstBytes &wanted);
#if defined(__x86_64__)
const char *skip_chunks_sse2(const char *at, const char *end, const FirstBytes &wanted);
// Only where the processor has AVX2.
const char *skip_chunks_avx2(const char *at, const char *end, const FirstBytes &wanted);
#endif

// The first newline in [from, end) that is followed by a marked byte or is the last byte of the
// range; nullptr when there is none. Uses the widest chunks that the processor has.
const char *find_marked_newline(const char *from, const char *end, const FirstBytes &wanted);
const char *find_marked_newline_with(ChunkSkipper skip, const char *from, const char *end,
                                     const FirstBytes &wanted);
