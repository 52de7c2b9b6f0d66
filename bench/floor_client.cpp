// quillpop_floor_client [TEXT HEAD_BYTES]: the X requests of quillpop's start-up in the same
// order, up to the pop-up mapped with TEXT (or the no-word message), without any lookup: the
// floor that the start-up benchmark compares quillpop with.
#include <X11/Xlib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lookup/result_entry.h"
#include "main/loop_decisions.h"
#include "main/messages.h"
#include "popup/popup_state.h"
#include "popup/popup_window.h"
#include "popup/result_view.h"
#include "selection/selection.h"
#include "selection/selection_request.h"

namespace {

// Counts the text in bytes with strlen and passes head_length on unchanged. A null entry ends the
// program with status 1, so callers get a usable pointer.
ResultEntry *entry_for(const char *text, int32_t head_length) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    ResultEntry *entry = result_entry_from(text, length, head_length);
    if (entry == nullptr) std::exit(1);
    return entry;
}

void show(PopupState &state) {
    show_results(state.display, state.screen, state.window, state.face, state.gc, state.max_width,
                 state.base_height, state.results, state.shown);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: %s [TEXT HEAD_BYTES]\n", argv[0]);
        return 2;
    }
    // XSupportsLocale judges the locale set just before it, so the order matters; either failure
    // ends with status 1 and no message.
    if (std::setlocale(LC_ALL, "") == nullptr || XSupportsLocale() == False) return 1;
    static PopupState state;
    set_up_popup(state, argc, argv);
    // The loop has no exit of its own: whoever starts the client must end it.
    for (;;) {
        XEvent event;
        XNextEvent(state.display, &event);
        if (event.type == SelectionNotify) {
            if (ask_again_for_string(state.display, state.window, state.property,
                                     state.selection_request, event.xselection)) {
                // Nothing is read or shown for this event; the pop-up waits for a later
                // SelectionNotify.
                continue;
            }
            static char buffer[selection_buffer_bytes];
            // Read only for the requests it costs: the buffer's text is never used.
            read_selection_text(state.display, state.window, state.property,
                                state.selection_request.target, event.xselection, buffer,
                                selection_buffer_bytes);
            // atoi turns a HEAD_BYTES that is no number into 0, the head length the no-word
            // message has.
            state.results =
                argc == 3 ? entry_for(argv[1], std::atoi(argv[2])) : entry_for(no_word_message, 0);
            show(state);
        } else if (event.type == Expose && state.results != nullptr) {
            // An Expose that comes before the selection's answer finds results null and draws
            // nothing.
            show(state);
        }
    }
}
