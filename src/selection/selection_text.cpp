// Trailing control bytes of the selection text.
#include "selection/selection_text.h"

#include "lookup/control_byte.h"

int32_t strip_trailing_control_bytes(char *buffer, int32_t count) {
    buffer[count] = '\0';
    // Index 0 is never looked at: a text of control bytes only keeps its first byte.
    while (count > 1 && is_control_byte(static_cast<unsigned char>(buffer[count - 1]))) {
        buffer[--count] = '\0';
    }
    return count;
}
