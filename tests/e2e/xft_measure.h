// The tests' own view of Xft's fonts: what a fontconfig pattern gives, measured as the pop-up
// measures, and whether any installed font covers a character.
#pragma once
#include <X11/Xlib.h>

#include <string>

struct XftFace {
    int ascent = 0;
    int descent = 0;
    int width = 0;  // of the text asked for
    std::string family;
};

// The pattern's font on display (pixel sizes only: a size in points would follow the
// observer's own dpi) and the advance of the UTF-8 text in it; none found: family empty.
XftFace xft_face(Display *display, const std::string &pattern, const std::string &utf8_text);
// Whether some installed font has the character.
bool some_font_covers(unsigned int character);
