// A user's hand on the buttons: clicks and wheel notches sent through XTEST (xdotool), and a
// window below the pop-up that takes button events, as xterm and browsers do.
#pragma once
#include <string>

#include "popup_fixture.h"

// Moves the pointer to x, y, then presses button, holds it for hold_ms and releases it. A test
// that calls it requires xdotool first (REQUIRE_PROGRAM of peers.h).
void press_and_release(const PrivateXServer &server, int x, int y, int button, int hold_ms);

struct ButtonCounts {
    int presses = 0;
    int releases = 0;
};

// A plain window over the whole screen, mapped before the pop-up so that it lies below it.
class WindowBelow {
  public:
    explicit WindowBelow(const std::string &display_name);
    ~WindowBelow();
    WindowBelow(const WindowBelow &) = delete;
    WindowBelow &operator=(const WindowBelow &) = delete;

    // The button events that reached the window since the last call.
    ButtonCounts taken();

  private:
    Display *display_;
    Window window_;
};
