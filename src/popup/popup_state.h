// The one record that start-up, the event loop and drawing share for the whole run.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "base/default_path.h"
#include "lookup/query_form.h"
#include "lookup/result_entry.h"
#include "popup/scroll_view.h"
#include "popup/text_face.h"
#include "selection/selection_request.h"

struct PopupState {
    Display *display = nullptr;
    int32_t screen = 0;
    Window window = None;
    GC gc = nullptr;
    TextFace face;  // the font set or Xft's fonts, and the lengths laid out with them
    Atom property = None;
    PrimaryRequest selection_request;
    int32_t max_width = 0;    // half the width of the pointer's monitor at set-up
    int32_t base_height = 0;  // a tenth of its height
    ResultEntry *results = nullptr;
    ShownRows shown;             // where results are shown, and how far they are scrolled
    int32_t pointer_inside = 0;  // 1 while the idle time-out is off
    bool click_held = false;     // a button pressed on the pop-up, its release still to come
    const char *dictionary_path = nullptr;
    DictionaryOrigin dictionary_origin = DictionaryOrigin::default_path;
    int exit_status = 0;  // what the run ends with when its pop-up goes
    // The form chain of the latest lookup: like results, it is kept until a later selection
    // replaces it or the process ends, and holding it here keeps it reachable for leak checkers.
    QueryForm *forms = nullptr;
};
