// Fuzzes the selection text rules: which lengths fit the buffer, and the trailing strip.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "lookup/control_byte.h"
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

}  // namespace

// Input: the capacity, a length to judge, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const auto capacity = static_cast<int32_t>(input.number(2) % largest_capacity + 1);
    const auto judged = static_cast<long>(input.number(sizeof(long)));
    const std::string text = input.rest();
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
