// What the event loop decides, apart from waiting and talking to the server: which selection
// is a word, which message stands in for a missing result, and how each event sets the flag.
#pragma once
#include <X11/X.h>

#include <cstdint>
#include <string>

#include "base/default_path.h"
#include "lookup/dictionary.h"
#include "lookup/result_entry.h"
#include "popup/scroll_view.h"

constexpr int idle_timeout_s = 3;
constexpr int32_t selection_buffer_bytes = 8192;
constexpr int32_t longest_word_bytes = 99;

// A selection of 1 to 99 bytes is looked up; anything else earns the no-word message.
constexpr bool is_word(int32_t count) {
    return count >= 1 && count <= longest_word_bytes;
}

enum class EventAction { none, redraw, read_selection, button, end };

struct EventOutcome {
    EventAction action;
    int32_t pointer_inside;  // the flag after the event
};

// Only the type counts: the latest crossing or focus event sets the one flag for both; a button
// event is left to decide_button. The only selection the pop-up owns is the newest pop-up's:
// losing it to a later run ends this one.
EventOutcome decide_event(int event_type, int32_t pointer_inside);

enum class ButtonAction { none, scroll, end };

struct ButtonOutcome {
    ButtonAction action;
    bool click_held;  // a click began on the pop-up and is not yet released
    ScrollDirection direction = ScrollDirection::down;  // of a scroll
};

// A press of the wheel scrolls: button 4 up, 5 down; its tilt, 6 and 7, does nothing.
// A press on the pop-up makes the server send the click's release to the pop-up too: the run
// ends at that release, once no other button is held, so that neither reaches a window below.
// held_buttons is the event's state, the buttons held before it.
ButtonOutcome decide_button(int event_type, unsigned int button, unsigned int held_buttons,
                            bool click_held);

// The not-found message, with its NUL, fits a message entry's buffer.
bool not_found_message_fits(const char *word, const char *path);

struct DictionaryFailureLines {
    std::string reason;  // the call and why it failed, as perror words it
    std::string advice;  // the path and what to do
};

// What the run says, on standard error and in the pop-up, about a dictionary it cannot read.
DictionaryFailureLines dictionary_failure_lines(DictionaryFault fault, int error_number,
                                                const char *path, DictionaryOrigin origin);

// Message texts for an entry made with room for selection_buffer_bytes.
void fill_no_word_message(ResultEntry &entry);
void fill_not_found_message(ResultEntry &entry, const char *word, const char *path);
