// Fuzzes the selection text rules: which lengths fit the buffer, the trailing strip, and which
// texts are converted.
#include <cstring>
#include <memory>
#include <string>

#include "base/control_byte.h"
#include "fuzz_input.h"
#include "selection/plain_punctuation_text.h"
#include "selection/selection_text.h"

namespace {

constexpr uint32_t largest_capacity = 32768;

bool all_control_bytes(const std::string &bytes) {
    for (const char byte : bytes) {
        if (!is_control_byte(static_cast<unsigned char>(byte))) return false;
    }
    return true;
}

// Strips in a buffer of exactly capacity bytes, so that a write past it is a finding.
void check_strip(const std::string &text, size_t capacity) {
    auto buffer = std::make_unique<char[]>(capacity);
    std::memcpy(buffer.get(), text.data(), text.size());
    const auto count = static_cast<int32_t>(text.size());
    const int32_t kept = strip_trailing_control_bytes(buffer.get(), count);
    FUZZ_CHECK(kept >= 1 && kept <= count);
    FUZZ_CHECK(std::memcmp(buffer.get(), text.data(), kept) == 0);
    FUZZ_CHECK(all_control_bytes(text.substr(kept)));
    if (kept > 1) FUZZ_CHECK(!is_control_byte(static_cast<unsigned char>(text[kept - 1])));
    for (int32_t i = kept; i <= count; ++i) FUZZ_CHECK(buffer[i] == '\0');
}

// Only a text with a byte of 128 or more is converted, unless it is UTF-8 in a UTF-8 locale.
void check_conversion(const std::string &text, SelectionEncoding encoding, bool locale_is_utf8) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    bool high_bit = false;
    for (const char byte : text) high_bit = high_bit || (static_cast<unsigned char>(byte) & 0x80);
    const bool own_encoding = locale_is_utf8 && encoding == SelectionEncoding::utf8;
    FUZZ_CHECK(selection_needs_conversion(bytes, static_cast<long>(text.size()), encoding,
                                          locale_is_utf8) == (high_bit && !own_encoding));
}

// A UTF-8 locale holds every character; ISO 8859-1 lacks ’, which becomes ', and the text
// never grows.
void check_plain_punctuation(const std::string &text, SelectionEncoding encoding) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const auto n = static_cast<long>(text.size());
    FUZZ_CHECK(with_plain_punctuation(bytes, n, encoding, "UTF-8") == text);
    const std::string latin1 = with_plain_punctuation(bytes, n, encoding, "ISO-8859-1");
    FUZZ_CHECK(latin1.size() <= text.size());
    if (encoding == SelectionEncoding::utf8) {
        FUZZ_CHECK(latin1.find("\u2019") == std::string::npos);
    } else {
        FUZZ_CHECK(latin1 == text);
    }
}

}  // namespace

// Input: the capacity, a length to judge, the encoding and locale, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const auto capacity = static_cast<int32_t>(input.number(2) % largest_capacity + 1);
    const auto judged = static_cast<long>(input.number(sizeof(long)));
    const uint8_t kind = input.byte();
    const std::string text = input.rest();
    const SelectionEncoding encoding =
        (kind & 1) != 0 ? SelectionEncoding::latin1 : SelectionEncoding::utf8;
    check_conversion(text, encoding, (kind & 2) != 0);
    check_plain_punctuation(text, encoding);
    // A length fits when the bytes and their NUL fit and there is at least one byte.
    FUZZ_CHECK(selection_length_fits(judged, capacity) == (judged >= 1 && judged <= capacity - 1));
    const auto n = static_cast<long>(text.size());
    if (selection_length_fits(n, capacity)) {
        check_strip(text, static_cast<size_t>(capacity));
    } else {
        FUZZ_CHECK(n == 0 || n >= capacity);
    }
    return 0;
}
