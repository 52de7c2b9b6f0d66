// Opening a pattern's font with Xft and measuring text in it; fontconfig's list of fonts.
#include "xft_measure.h"

#include <X11/Xft/Xft.h>

// One function opens the font a pattern resolves to and copies out its metrics; the other asks
// fontconfig's list alone and needs no display. Both return plain values, with the library objects
// released first.
XftFace xft_face(Display *display, const std::string &pattern, const std::string &utf8_text) {
    XftFace face;
    XftFont *font = XftFontOpenName(display, DefaultScreen(display), pattern.c_str());
    if (font == nullptr) return face;
    face.ascent = font->ascent;
    face.descent = font->descent;
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8 *>(utf8_text.data()),
                       static_cast<int>(utf8_text.size()), &extents);
    // xOff is the advance to the next pen position, not the inked width, so trailing spaces count.
    face.width = extents.xOff;
    FcChar8 *family = nullptr;
    if (FcPatternGetString(font->pattern, FC_FAMILY, 0, &family) == FcResultMatch) {
        // The family string belongs to the font's pattern, so it is copied before XftFontClose.
        face.family = reinterpret_cast<const char *>(family);
    }
    XftFontClose(display, font);
    return face;
}

bool some_font_covers(unsigned int character) {
    FcPattern *pattern = FcPatternCreate();
    FcCharSet *charset = FcCharSetCreate();
    FcCharSetAddChar(charset, character);
    // The pattern takes its own reference to the set, so both are released below.
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const bool covered = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return covered;
}
