// Clicks through XTEST, and the window below that counts them.
#include "button_hand.h"

#include <stdexcept>

#include "peers.h"

// Sends a click with one xdotool process and counts, over a separate X connection, the button
// events that reach a full-screen window. The click returns only after xdotool has exited, so the
// release has been sent before a test asks for the counts. The window has to exist before the
// pop-up to lie below it.
void press_and_release(const PrivateXServer &server, int x, int y, int button, int hold_ms) {
    SpawnSpec hand;
    hand.path = find_program("xdotool");
    hand.argv = {"xdotool",         "mousemove",
                 std::to_string(x), std::to_string(y),
                 "mousedown",       std::to_string(button),
                 "sleep",           std::to_string(hold_ms / 1000.0),
                 "mouseup",         std::to_string(button)};
    hand.environment = {"DISPLAY=" + server.display_name()};
    ASSERT_EQ(ChildProcess(hand).wait_for(popup_limit), 0);
}

WindowBelow::WindowBelow(const std::string &display_name)
    : display_(XOpenDisplay(display_name.c_str())) {
    if (display_ == nullptr) throw std::runtime_error("cannot open " + display_name);
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0,
                                  DisplayWidth(display_, screen), DisplayHeight(display_, screen),
                                  0, BlackPixel(display_, screen), WhitePixel(display_, screen));
    // Events are selected before the window is mapped, so none is missed once it can be clicked.
    XSelectInput(display_, window_, ButtonPressMask | ButtonReleaseMask);
    XMapWindow(display_, window_);
    // Waits until the server has handled the mapping; a pop-up mapped later then comes above this
    // window.
    XSync(display_, False);
}

WindowBelow::~WindowBelow() {
    // Closing the connection also destroys the window.
    XCloseDisplay(display_);
}

ButtonCounts WindowBelow::taken() {
    // Brings the events already sent by the server into the local queue. False keeps them there;
    // True would throw them away uncounted. The checks below take each event out, so the next call
    // starts from zero.
    XSync(display_, False);
    ButtonCounts counts;
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window_, ButtonPress, &event)) ++counts.presses;
    while (XCheckTypedWindowEvent(display_, window_, ButtonRelease, &event)) ++counts.releases;
    return counts;
}
