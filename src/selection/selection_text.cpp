// Trailing control bytes of the selection text, and which texts need converting.
#include "selection/selection_text.h"

#include <algorithm>

#include "base/control_byte.h"

namespace {

constexpr unsigned char first_non_ascii_byte = 128;

}  // namespace

int32_t strip_trailing_control_bytes(char *buffer, int32_t count) {
    buffer[count] = '\0';
    // Index 0 is never looked at: a text of control bytes only keeps its first byte.
    while (count > 1 && is_control_byte(static_cast<unsigned char>(buffer[count - 1]))) {
        buffer[--count] = '\0';
    }
    return count;
}

bool selection_needs_conversion(const unsigned char *bytes, long count, SelectionEncoding encoding,
                                bool locale_is_utf8) {
    const bool ascii = std::all_of(bytes, bytes + count,
                                   [](unsigned char byte) { return byte < first_non_ascii_byte; });
    if (ascii) return false;
    return !(locale_is_utf8 && encoding == SelectionEncoding::utf8);
}
