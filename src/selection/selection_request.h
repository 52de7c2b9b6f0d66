// The requests for PRIMARY: UTF8_STRING first, and STRING once when the owner cannot give that.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

struct PrimaryRequest {
    Atom target = None;      // asked for last: its answer is read as a property of this type
    int32_t retry_left = 0;  // 1 until the first answer has come
};

// Asks the owner of PRIMARY for UTF8_STRING into property on window; the owner, or the server
// when there is none, answers with a SelectionNotify.
PrimaryRequest request_selection(Display *display, Window window, Atom property);

// For the first answer only: when it refuses UTF8_STRING, asks for STRING instead and returns
// true, and nothing is shown until that answer comes.
bool ask_again_for_string(Display *display, Window window, Atom property, PrimaryRequest &request,
                          const XSelectionEvent &selection_event);
