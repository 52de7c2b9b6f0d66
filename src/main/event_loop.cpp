// Waits on the X connection, dispatches the pop-up's events and ends the idle run.
#include "main/event_loop.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lookup/dictionary.h"
#include "main/loop_decisions.h"
#include "main/messages.h"
#include "popup/font_hold.h"
#include "popup/newest_popup.h"
#include "popup/result_view.h"
#include "selection/selection.h"
#include "selection/selection_request.h"

namespace {

constexpr int milliseconds_per_second = 1000;

// The record's constructor has reported "malloc" already.
[[noreturn]] void fail_allocation() {
    std::exit(failure_status);
}

void show(PopupState &state) {
    show_results(state.display, state.screen, state.window, state.face, state.gc, state.max_width,
                 state.base_height, state.results, state.shown);
}

ResultEntry *message_entry() {
    ResultEntry *entry = result_entry_new(selection_buffer_bytes);
    if (entry == nullptr) fail_allocation();
    return entry;
}

ResultEntry *no_word_entry() {
    ResultEntry *entry = message_entry();
    fill_no_word_message(*entry);
    return entry;
}

// The word in the headword colour, then where it was looked for.
ResultEntry *not_found_entry(const char *word, const char *path) {
    if (!not_found_message_fits(word, path)) {
        std::fprintf(stderr, not_found_too_long_format, word, path);
        std::exit(failure_status);
    }
    ResultEntry *entry = message_entry();
    fill_not_found_message(*entry, word, path);
    return entry;
}

ResultEntry *line_entry(const std::string &line) {
    ResultEntry *entry = result_entry_from(line.data(), static_cast<int32_t>(line.size()), 0);
    if (entry == nullptr) fail_allocation();
    return entry;
}

// From a key binding standard error goes nowhere: the pop-up says the same.
ResultEntry *dictionary_failure_entries(PopupState &state, const LookupResult &found) {
    const DictionaryFailureLines lines = dictionary_failure_lines(
        found.fault, found.error_number, state.dictionary_path, state.dictionary_origin);
    std::fprintf(stderr, "%s\n%s\n", lines.reason.c_str(), lines.advice.c_str());
    state.exit_status = dictionary_failure_status;
    ResultEntry *first = line_entry(lines.reason);
    first->next = line_entry(lines.advice);
    return first;
}

ResultEntry *look_up(PopupState &state, const char *word, int32_t count) {
    QueryForm *first_form = query_form_from(word, count);
    if (first_form == nullptr) fail_allocation();
    state.forms = first_form;
    const LookupResult found = lookup_word(state.dictionary_path, first_form);
    if (found.fault != DictionaryFault::none) return dictionary_failure_entries(state, found);
    state.exit_status = EXIT_SUCCESS;
    return found.results != nullptr ? found.results : not_found_entry(word, state.dictionary_path);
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
    state.results = is_word(count) ? look_up(state, buffer, count) : no_word_entry();
    result_list_free(replaced_results);
    query_form_chain_free(replaced_forms);
    if (replaced_results != nullptr) clear_results(state.display, state.window);
    state.shown.first_line = 0;
    show(state);
    if (replaced_results == nullptr) claim_newest_popup(state.display, state.window);
}

void handle_button(PopupState &state, const XButtonEvent &event) {
    const ButtonOutcome outcome =
        decide_button(event.type, event.button, event.state, state.click_held);
    state.click_held = outcome.click_held;
    if (outcome.action == ButtonAction::end) std::exit(state.exit_status);
    if (outcome.action == ButtonAction::scroll && state.results != nullptr) {
        scroll_results(state.display, state.screen, state.window, state.face, state.gc,
                       state.results, state.shown, outcome.direction);
    }
}

void handle_event(PopupState &state, const XEvent &event) {
    const EventOutcome outcome = decide_event(event.type, state.pointer_inside);
    state.pointer_inside = outcome.pointer_inside;
    if (outcome.action == EventAction::redraw && state.results != nullptr) show(state);
    if (outcome.action == EventAction::read_selection) handle_selection(state, event.xselection);
    if (outcome.action == EventAction::button) handle_button(state, event.xbutton);
    if (outcome.action == EventAction::end) std::exit(state.exit_status);
}

// Waits until the connection is readable; three idle seconds end the run unless the
// pointer or the focus is inside. A run that has shown something with the core font set leaves
// its fonts held; Xft's fonts live in the client, and the server has none to hold.
void wait_for_events(const PopupState &state) {
    pollfd connection{ConnectionNumber(state.display), POLLIN, 0};
    const int timeout_ms =
        state.pointer_inside != 0 ? -1 : idle_timeout_s * milliseconds_per_second;
    const int ready = poll(&connection, 1, timeout_ms);
    if (ready < 0) {
        std::perror(select_call);
        std::exit(failure_status);
    }
    if (ready == 0) {
        if (state.results != nullptr && state.face.font_set != nullptr) {
            hold_font_set(state.display, state.window, state.face.font_set);
        }
        std::exit(state.exit_status);
    }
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
