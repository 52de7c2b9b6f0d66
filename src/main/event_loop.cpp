// Waits on the X connection, dispatches the pop-up's events and ends the idle run.
#include "main/event_loop.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lookup/dictionary.h"
#include "main/messages.h"
#include "popup/result_view.h"
#include "selection/selection.h"
#include "selection/selection_request.h"

namespace {

constexpr int32_t longest_word_bytes = 99;
constexpr int milliseconds_per_second = 1000;

// The record's constructor has reported "malloc" already.
[[noreturn]] void fail_allocation() {
    std::exit(failure_status);
}

void show(PopupState &state) {
    show_results(state.display, state.screen, state.window, state.font_set, state.gc,
                 state.max_width, state.base_height, state.results);
}

ResultEntry *message_entry() {
    ResultEntry *entry = result_entry_new(selection_buffer_bytes);
    if (entry == nullptr) fail_allocation();
    return entry;
}

ResultEntry *no_word_entry() {
    ResultEntry *entry = message_entry();
    std::memcpy(entry->text, no_word_message, sizeof no_word_message);
    entry->length = sizeof no_word_message - 1;
    entry->head_length = 0;
    return entry;
}

// The word in the headword colour, then where it was looked for. A word with a NUL in it is
// shown up to the NUL, and only those bytes are the headword.
ResultEntry *not_found_entry(const char *word, const char *path) {
    const int needed = std::snprintf(nullptr, 0, not_found_format, word, path);
    if (needed > selection_buffer_bytes - 1) {
        std::fprintf(stderr, not_found_too_long_format, word, path);
        std::exit(failure_status);
    }
    ResultEntry *entry = message_entry();
    entry->length =
        std::snprintf(entry->text, selection_buffer_bytes, not_found_format, word, path);
    entry->head_length = static_cast<int32_t>(std::strlen(word));
    return entry;
}

ResultEntry *look_up(PopupState &state, const char *word, int32_t count) {
    QueryForm *first_form = query_form_new(count);
    if (first_form == nullptr) fail_allocation();
    std::memcpy(first_form->text, word, static_cast<size_t>(count) + 1);
    first_form->exact = 1;
    state.forms = first_form;
    ResultEntry *results = lookup_word(state.dictionary_path, first_form);
    return results != nullptr ? results : not_found_entry(word, state.dictionary_path);
}

// Any client may send SelectionNotify again and again: what a later one replaces is freed, so
// that the process does not grow with each.
void handle_selection(PopupState &state, const XSelectionEvent &event) {
    static char buffer[selection_buffer_bytes];
    if (ask_again_for_string(state.display, state.window, state.property, state.selection_request,
                             event)) {
        return;
    }
    ResultEntry *replaced_results = state.results;
    QueryForm *replaced_forms = state.forms;
    state.forms = nullptr;
    const int32_t count =
        read_selection_text(state.display, state.window, state.property,
                            state.selection_request.target, event, buffer, selection_buffer_bytes);
    state.results =
        count >= 1 && count <= longest_word_bytes ? look_up(state, buffer, count) : no_word_entry();
    result_list_free(replaced_results);
    query_form_chain_free(replaced_forms);
    if (replaced_results != nullptr) clear_results(state.display, state.window);
    show(state);
}

void handle_event(PopupState &state, const XEvent &event) {
    switch (event.type) {
        case EnterNotify:
        case FocusIn:
            state.pointer_inside = 1;
            break;
        case LeaveNotify:
        case FocusOut:
            state.pointer_inside = 0;
            break;
        case Expose:
            if (state.results != nullptr) show(state);
            break;
        case SelectionNotify:
            handle_selection(state, event.xselection);
            break;
        default:
            break;
    }
}

// Waits until the connection is readable; three idle seconds end the run unless the
// pointer or the focus is inside.
void wait_for_events(const PopupState &state) {
    pollfd connection{ConnectionNumber(state.display), POLLIN, 0};
    const int timeout_ms =
        state.pointer_inside != 0 ? -1 : idle_timeout_s * milliseconds_per_second;
    const int ready = poll(&connection, 1, timeout_ms);
    if (ready < 0) {
        std::perror(select_call);
        std::exit(failure_status);
    }
    if (ready == 0) std::exit(EXIT_SUCCESS);
}

}  // namespace

void run_event_loop(PopupState &state) {
    for (;;) {
        if (XPending(state.display) <= 0) wait_for_events(state);
        XEvent event;
        XNextEvent(state.display, &event);
        handle_event(state, event);
    }
}
