// The event loop's decisions and its two messages.
#include "main/loop_decisions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lookup/lookup_reports.h"
#include "main/messages.h"

// Sorts X events into actions and words the messages that stand in for a result. Nothing is kept
// between calls: the pointer flag and the held click come in as arguments and go back in the
// outcome, so the caller must store them for the next event. Presses and releases pass from
// decide_event to decide_button, and event types not listed change nothing. A not-found message
// must pass not_found_message_fits before fill_not_found_message writes it.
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
        case ButtonRelease:
            return {EventAction::button, pointer_inside};
        case SelectionClear:
            return {EventAction::end, pointer_inside};
        default:
            return {EventAction::none, pointer_inside};
    }
}

namespace {

// Buttons 4 and 5 are the wheel, 6 and 7 its sideways tilt: presses and releases in pairs.
constexpr unsigned int first_wheel_button = Button4;
constexpr unsigned int last_wheel_button = 7;
constexpr unsigned int core_button_masks =
    Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// The state of a button event has a bit for each of the first five buttons only.
unsigned int mask_of(unsigned int button) {
    // Button 3 gives Button1Mask shifted by 2, which is Button3Mask; button 8 gives 0, so nothing
    // is masked out for it.
    return button >= Button1 && button <= Button5 ? Button1Mask << (button - Button1) : 0;
}

bool is_wheel(unsigned int button) {
    return button >= first_wheel_button && button <= last_wheel_button;
}

}  // namespace

ButtonOutcome decide_button(int event_type, unsigned int button, unsigned int held_buttons,
                            bool click_held) {
    if (event_type == ButtonPress && (button == Button4 || button == Button5)) {
        return {ButtonAction::scroll, click_held,
                button == Button4 ? ScrollDirection::up : ScrollDirection::down};
    }
    // Tested before the plain press below, so that a turn or tilt of the wheel never starts a
    // click.
    if (is_wheel(button)) return {ButtonAction::none, click_held};
    if (event_type == ButtonPress) return {ButtonAction::none, true};
    // The state of a release still includes the button being released, so its own bit is taken
    // out. With buttons 1 and 3 down, releasing 1 leaves Button3Mask and the run goes on;
    // releasing 3 then leaves 0 and ends it.
    const bool others_held = (held_buttons & core_button_masks & ~mask_of(button)) != 0;
    if (event_type == ButtonRelease && click_held && !others_held) {
        return {ButtonAction::end, false};
    }
    return {ButtonAction::none, click_held};
}

DictionaryFailureLines dictionary_failure_lines(DictionaryFault fault, int error_number,
                                                const char *path, DictionaryOrigin origin) {
    // error_number counts only for a fault that is neither a folder nor an irregular file.
    const char *reason = fault == DictionaryFault::folder             ? std::strerror(EISDIR)
                         : fault == DictionaryFault::not_regular_file ? not_regular_file_reason
                                                                      : std::strerror(error_number);
    const char *wrong = fault == DictionaryFault::folder             ? folder_text
                        : fault == DictionaryFault::not_regular_file ? not_regular_file_text
                                                                     : cannot_open_text;
    const char *advice = origin == DictionaryOrigin::default_path ? install_advice : option_advice;
    // The pieces join around the path, whose closing quote comes with the text in wrong.
    return {std::string(fopen_call) + ": " + reason,
            std::string(dictionary_line_start) + path + wrong + advice};
}

bool not_found_message_fits(const char *word, const char *path) {
    // With no buffer, snprintf only counts the bytes without the NUL, so 8191 still fits and 8192
    // does not.
    return std::snprintf(nullptr, 0, not_found_format, word, path) <= selection_buffer_bytes - 1;
}

void fill_no_word_message(ResultEntry &entry) {
    std::memcpy(entry.text, no_word_message, sizeof no_word_message);
    // The NUL is copied but not counted.
    entry.length = sizeof no_word_message - 1;
    // No headword: the layout draws the whole text in the body colour.
    entry.head_length = 0;
}

// A word with a NUL in it is shown up to the NUL, and only those bytes are the headword.
void fill_not_found_message(ResultEntry &entry, const char *word, const char *path) {
    // snprintf returns the untruncated length, which matches the stored text only if the message
    // fits.
    entry.length = std::snprintf(entry.text, selection_buffer_bytes, not_found_format, word, path);
    // The format begins with the word, so its length marks off the headword.
    entry.head_length = static_cast<int32_t>(std::strlen(word));
}
