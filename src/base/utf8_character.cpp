// Decodes one UTF-8 character, refusing what is not the shortest well-formed spelling.
#include "base/utf8_character.h"

namespace {

constexpr unsigned char continuation_mask = 0xC0;
constexpr unsigned char continuation_bits = 0x80;
constexpr int payload_bits = 6;

// A byte opens a sequence of this length when its bits under mask equal bits; the bits outside
// mask are the top of the code point.
struct LeadByte {
    unsigned char mask;
    unsigned char bits;
    int32_t length;
    char32_t smallest;
};

constexpr LeadByte lead_bytes[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

constexpr char32_t largest_code_point = 0x10FFFF;
constexpr char32_t first_surrogate = 0xD800;
constexpr char32_t last_surrogate = 0xDFFF;

}  // namespace

Utf8Character decode_utf8(const unsigned char *bytes, int32_t count) {
    if (count <= 0) return {0, 0};
    if (bytes[0] < continuation_bits) return {bytes[0], 1};
    for (const LeadByte &lead : lead_bytes) {
        if ((bytes[0] & lead.mask) != lead.bits) continue;
        // Comes before the loop, which reads up to lead.length bytes.
        if (count < lead.length) return {0, 0};
        char32_t code_point = bytes[0] & static_cast<unsigned char>(~lead.mask);
        for (int32_t i = 1; i < lead.length; ++i) {
            if ((bytes[i] & continuation_mask) != continuation_bits) return {0, 0};
            // E2 80 99 gives 2, then 0x80, then 0x2019.
            code_point = (code_point << payload_bits) | (bytes[i] & ~continuation_mask);
        }
        const bool surrogate = code_point >= first_surrogate && code_point <= last_surrogate;
        // C0 80 decodes to 0, below the smallest of 0x80 for two bytes, so it is refused as
        // over-long.
        if (code_point < lead.smallest || code_point > largest_code_point || surrogate) {
            return {0, 0};
        }
        return {code_point, lead.length};
    }
    // Reached by 80 to BF and F8 to FF, which match no row.
    return {0, 0};
}
