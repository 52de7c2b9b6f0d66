// Vector scan for the newlines that begin wanted lines; most lines are passed over in bulk.
#include "lookup/newline_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Bytes checked one by one where a chunk may hold a wanted line; covers either chunk size.
constexpr long stretch_bytes = 64;

#if defined(__x86_64__)
ChunkSkipper widest_skipper() {
    static const ChunkSkipper widest =
        __builtin_cpu_supports("avx2") ? skip_chunks_avx2 : skip_chunks_sse2;
    return widest;
}
#else
const char *skip_no_chunks(const char *at, const char *, const FirstBytes &) {
    return at;
}

ChunkSkipper widest_skipper() {
    return skip_no_chunks;
}
#endif

}  // namespace

#if defined(__x86_64__)
// A byte is in [low, high] when it lies at most high - low above low, counted with wrap-around.
const char *skip_chunks_sse2(const char *at, const char *end, const FirstBytes &wanted) {
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i low = _mm_set1_epi8(static_cast<char>(wanted.low));
    const __m128i span = _mm_set1_epi8(static_cast<char>(wanted.high - wanted.low));
    for (; end - at > 16; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 1));
        const __m128i above_low = _mm_sub_epi8(next, low);
        const __m128i in_range = _mm_cmpeq_epi8(_mm_min_epu8(above_low, span), above_low);
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, newline), in_range)) != 0) break;
    }
    return at;
}

namespace {

__attribute__((target("avx2"))) __m256i newlines_before_range(const char *at, __m256i newline,
                                                              __m256i low, __m256i span) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + 1));
    const __m256i above_low = _mm256_sub_epi8(next, low);
    const __m256i in_range = _mm256_cmpeq_epi8(_mm256_min_epu8(above_low, span), above_low);
    return _mm256_and_si256(_mm256_cmpeq_epi8(here, newline), in_range);
}

}  // namespace

// Two 32-byte halves a step, so that the branch is taken once for 64 bytes.
__attribute__((target("avx2"))) const char *skip_chunks_avx2(const char *at, const char *end,
                                                             const FirstBytes &wanted) {
    const __m256i newline = _mm256_set1_epi8('\n');
    const __m256i low = _mm256_set1_epi8(static_cast<char>(wanted.low));
    const __m256i span = _mm256_set1_epi8(static_cast<char>(wanted.high - wanted.low));
    for (; end - at > 64; at += 64) {
        const __m256i found = _mm256_or_si256(newlines_before_range(at, newline, low, span),
                                              newlines_before_range(at + 32, newline, low, span));
        if (_mm256_testz_si256(found, found) == 0) break;
    }
    return at;
}
#endif

const char *find_marked_newline_with(ChunkSkipper skip, const char *from, const char *end,
                                     const FirstBytes &wanted) {
    const char *at = from;
    for (;;) {
        at = skip(at, end, wanted);
        const char *stop = end - at < stretch_bytes ? end : at + stretch_bytes;
        for (; at < stop; ++at) {
            if (*at != '\n') continue;
            if (at + 1 == end || wanted.marks[static_cast<unsigned char>(at[1])]) return at;
        }
        if (at == end) return nullptr;
    }
}

const char *find_marked_newline(const char *from, const char *end, const FirstBytes &wanted) {
    return find_marked_newline_with(widest_skipper(), from, end, wanted);
}
