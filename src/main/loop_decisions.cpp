// The event loop's decisions and its two messages.
#include "main/loop_decisions.h"

#include <cstdio>
#include <cstring>

#include "main/messages.h"

EventOutcome decide_event(int event_type, int32_t pointer_inside) {
    switch (event_type) {
        case EnterNotify:
        case FocusIn:
            return {EventAction::none, 1};
        case LeaveNotify:
        case FocusOut:
            return {EventAction::none, 0};
        case Expose:
            return {EventAction::redraw, pointer_inside};
        case SelectionNotify:
            return {EventAction::read_selection, pointer_inside};
        case ButtonPress:
            return {EventAction::end, pointer_inside};
        default:
            return {EventAction::none, pointer_inside};
    }
}

bool not_found_message_fits(const char *word, const char *path) {
    return std::snprintf(nullptr, 0, not_found_format, word, path) <= selection_buffer_bytes - 1;
}

void fill_no_word_message(ResultEntry &entry) {
    std::memcpy(entry.text, no_word_message, sizeof no_word_message);
    entry.length = sizeof no_word_message - 1;
    entry.head_length = 0;
}

// A word with a NUL in it is shown up to the NUL, and only those bytes are the headword.
void fill_not_found_message(ResultEntry &entry, const char *word, const char *path) {
    entry.length = std::snprintf(entry.text, selection_buffer_bytes, not_found_format, word, path);
    entry.head_length = static_cast<int32_t>(std::strlen(word));
}
