// Folds, lowers and validates the text of entries.
#include "dict/common/text_fold.h"

#include "base/ascii_case.h"

namespace {

// Folding works on single bytes and still leaves UTF-8 characters whole, because blanks, control
// bytes and braces are below 0x80 and no multi-byte character contains such a byte. fold_text
// leaves Unicode spaces such as U+00A0 alone; trim_unicode_space removes them, but only at the
// ends. Validation rests on utf8_character_length, which takes the range of the second byte from
// lead_rule, and drop_invalid_utf8 walks the text with it. No state outlives a call.
bool is_blank_or_control(unsigned char byte) {
    return byte <= ' ' || byte == 127;
}

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Lead bytes that would start an overlong form, a surrogate or a value past U+10FFFF narrow
// the range of the second byte.
struct LeadRule {
    int length;
    unsigned char second_low;
    unsigned char second_high;
};

// ED must be tested before the range E1 to EF, which includes it. ED A0 80 would be the surrogate
// U+D800, and F4 90 80 80 would be U+110000. C0 and C1 could only start overlong forms, so they
// get length 0 like the continuation bytes.
LeadRule lead_rule(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF.
constexpr std::string_view unicode_spaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF",
};

// The length of the space or blank that text begins (at_end: ends) with, or 0.
size_t space_length(std::string_view text, bool at_end) {
    if (text.empty()) return 0;
    if (is_blank_or_control(static_cast<unsigned char>(at_end ? text.back() : text.front()))) {
        return 1;
    }
    // Each entry starts with a lead byte, so a match at the end of valid UTF-8 is a whole
    // character, never the tail of another.
    for (const std::string_view space : unicode_spaces) {
        if (at_end ? text.ends_with(space) : text.starts_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string_view trim_unicode_space(std::string_view text) {
    for (size_t length; (length = space_length(text, false)) > 0;) text.remove_prefix(length);
    for (size_t length; (length = space_length(text, true)) > 0;) text.remove_suffix(length);
    return text;
}

std::string fold_text(std::string_view raw, Braces braces) {
    std::string folded;
    folded.reserve(raw.size());
    bool blank_pending = false;
    for (const char byte : raw) {
        if (is_blank_or_control(static_cast<unsigned char>(byte))) {
            blank_pending = true;
            continue;
        }
        if (braces == Braces::dropped && (byte == '{' || byte == '}')) continue;
        // The space waits until a byte follows it, so none is left at the end: " a \t{b} " with
        // braces dropped gives "a b".
        if (blank_pending && !folded.empty()) folded += ' ';
        blank_pending = false;
        folded += byte;
    }
    return folded;
}

void lower_ascii(std::string &text) {
    for (char &byte : text) byte = lower_ascii_byte(byte);
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    // Lowering ASCII never changes the length, so texts of different sizes cannot be equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower_ascii_byte(a[i]) != lower_ascii_byte(b[i])) return false;
    }
    return true;
}

void append_utf8(std::string &text, uint32_t code_point) {
    constexpr uint32_t replacement = 0xFFFD;
    const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
    if (code_point == 0 || surrogate || code_point > 0x10FFFF) code_point = replacement;
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
        return;
    }
    const int length = code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char bytes[4];
    // Fills from the last byte back, six bits at a time: U+00E9 gives A9, and the 3 left over
    // joins C0 to make C3.
    for (int i = length - 1; i > 0; --i, code_point >>= 6) {
        bytes[i] = static_cast<char>(0x80 | (code_point & 0x3F));
    }
    bytes[0] = static_cast<char>(leads[length] | code_point);
    text.append(bytes, length);
}

int utf8_character_length(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    const LeadRule rule = lead_rule(lead);
    // at must lie inside the text; a character cut off by the end of the text counts as invalid.
    if (rule.length == 0 || at + rule.length > text.size()) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < rule.second_low || second > rule.second_high) return 0;
    for (int i = 2; i < rule.length; ++i) {
        if (!is_continuation(static_cast<unsigned char>(text[at + i]))) return 0;
    }
    return rule.length;
}

// In "aé", bytes 61 C3 A9, a limit of 2 falls on the continuation byte A9 and steps back to 1,
// which leaves "a".
size_t utf8_boundary(std::string_view text, size_t limit) {
    if (limit >= text.size()) return text.size();
    while (limit > 0 && is_continuation(static_cast<unsigned char>(text[limit]))) --limit;
    return limit;
}

InvalidBytes drop_invalid_utf8(std::string &text) {
    InvalidBytes invalid;
    size_t kept = 0;
    for (size_t at = 0; at < text.size();) {
        const int length = utf8_character_length(text, at);
        if (length == 0) {
            if (invalid.count++ == 0) invalid.first = static_cast<int64_t>(at);
            // Skipping a single byte keeps a good character that follows a broken one: E2 82 41
            // loses two bytes and keeps 41.
            ++at;
            continue;
        }
        // kept never gets ahead of at, so the move within the same string overwrites no byte still
        // to be read.
        for (int i = 0; i < length; ++i) text[kept++] = text[at++];
    }
    text.resize(kept);
    return invalid;
}
