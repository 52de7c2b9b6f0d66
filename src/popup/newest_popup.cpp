// The selection that the newest pop-up of a display owns.
#include "popup/newest_popup.h"

namespace {

constexpr char newest_popup_selection[] = "_QUILLPOP_NEWEST_POPUP";

}  // namespace

// The server hands the selection over in one step and never refers the new owner to the old
// window, so runs that claim it at once leave exactly one owner, and a window already gone
// causes no error.
void claim_newest_popup(Display *display, Window window) {
    XSetSelectionOwner(display, XInternAtom(display, newest_popup_selection, False), window,
                       CurrentTime);
}
