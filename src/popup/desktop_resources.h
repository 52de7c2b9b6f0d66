// What the desktop's X resources ask of the pop-up: the scale of its text, and a font.
#pragma once
#include <X11/Xlib.h>

#include <string>

struct DesktopResources {
    double scale = 1.0;  // Xft.dpi / 96
    std::string font;    // Quillpop.font, a fontconfig pattern; empty when unset
};

// From the resources of the display (RESOURCE_MANAGER on the root window, as xrdb sets it).
DesktopResources read_desktop_resources(Display *display);
