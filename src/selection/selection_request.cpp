// Asks for the PRIMARY selection, and asks once more for STRING when UTF8_STRING is refused.
#include "selection/selection_request.h"

#include <X11/Xatom.h>

namespace {

constexpr char utf8_string_name[] = "UTF8_STRING";

void convert_primary(Display *display, Window window, Atom property, Atom target) {
    XConvertSelection(display, XA_PRIMARY, target, property, window, CurrentTime);
}

}  // namespace

// UTF8_STRING carries every character; STRING only those of ISO 8859-1, which is all that
// older owners offer.
PrimaryRequest request_selection(Display *display, Window window, Atom property) {
    PrimaryRequest request;
    request.target = XInternAtom(display, utf8_string_name, False);
    request.retry_left = 1;
    convert_primary(display, window, property, request.target);
    return request;
}

// Property None also comes from the server when PRIMARY has no owner; the STRING request then
// gets the same answer, and the cut buffer is read.
bool ask_again_for_string(Display *display, Window window, Atom property, PrimaryRequest &request,
                          const XSelectionEvent &selection_event) {
    const bool refused = request.retry_left != 0 && selection_event.property == None;
    request.retry_left = 0;
    if (!refused) return false;
    request.target = XA_STRING;
    convert_primary(display, window, property, request.target);
    XFlush(display);
    return true;
}
