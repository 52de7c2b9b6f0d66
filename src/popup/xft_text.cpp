// Xft's fonts, the fallback for characters the pattern's font lacks, and the runs of text that
// one font draws.
#include "popup/xft_text.h"

#include <X11/Xft/Xft.h>

#include <algorithm>
#include <cwchar>
#include <unordered_map>
#include <vector>

#include "popup/colour_pixel.h"

namespace {

// Drawn for bytes that are no character of the locale's encoding.
constexpr FcChar32 replacement_character = 0xfffd;
constexpr unsigned short opaque = 0xffff;

}  // namespace

struct XftText {
    Display *display = nullptr;
    int32_t screen = 0;
    FcPattern *pattern = nullptr;  // substituted as for the match, kept for the fallback
    XftFont *font = nullptr;
    XftDraw *draw = nullptr;
    XftColor headword{};
    XftColor body{};
    // fontconfig's list of fonts for the pattern, made the first time a character is missing.
    FcFontSet *fallback = nullptr;
    std::vector<XftFont *> fallback_fonts;  // by index in fallback, opened when first needed
    std::unordered_map<FcChar32, XftFont *> fallback_of;
    std::vector<FcChar32> characters;  // scratch of the text being measured or drawn
};

namespace {

// A colour that cannot be had is drawn in black.
XftColor xft_colour(Display *display, int32_t screen, Rgb16 rgb) {
    const XRenderColor wanted{rgb.red, rgb.green, rgb.blue, opaque};
    XftColor colour{};
    if (XftColorAllocValue(display, DefaultVisual(display, screen),
                           DefaultColormap(display, screen), &wanted, &colour) == 0) {
        colour.pixel = BlackPixel(display, screen);
        colour.color = {0, 0, 0, opaque};
    }
    return colour;
}

FcFontSet *sorted_fonts(FcPattern *pattern) {
    FcResult result = FcResultNoMatch;
    return FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
}

XftFont *fallback_font(XftText &text, int index) {
    XftFont *&font = text.fallback_fonts[static_cast<size_t>(index)];
    if (font == nullptr) {
        FcPattern *prepared =
            FcFontRenderPrepare(nullptr, text.pattern, text.fallback->fonts[index]);
        if (prepared != nullptr) font = XftFontOpenPattern(text.display, prepared);
        if (font == nullptr && prepared != nullptr) FcPatternDestroy(prepared);
    }
    return font;
}

bool covers(FcPattern *font, FcChar32 character) {
    FcCharSet *charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, character) != 0;
}

// The first of fontconfig's fonts for the pattern that has the character; the pattern's own
// font when none has, which draws its sign for a missing glyph.
XftFont *find_fallback(XftText &text, FcChar32 character) {
    if (text.fallback == nullptr) {
        text.fallback = sorted_fonts(text.pattern);
        if (text.fallback == nullptr) return text.font;
        text.fallback_fonts.assign(static_cast<size_t>(text.fallback->nfont), nullptr);
    }
    for (int i = 0; i < text.fallback->nfont; ++i) {
        if (!covers(text.fallback->fonts[i], character)) continue;
        if (XftFont *font = fallback_font(text, i)) return font;
    }
    return text.font;
}

XftFont *font_for(XftText &text, FcChar32 character) {
    if (XftCharExists(text.display, text.font, character) != 0) return text.font;
    const auto [known, added] = text.fallback_of.try_emplace(character, nullptr);
    if (added) known->second = find_fallback(text, character);
    return known->second;
}

// The characters of the locale's multibyte text; a byte that begins none stands for itself.
void decode(const char *bytes, int32_t count, std::vector<FcChar32> &characters) {
    characters.clear();
    std::mbstate_t state{};
    for (int32_t i = 0; i < count;) {
        wchar_t character = 0;
        const size_t n =
            std::mbrtowc(&character, bytes + i, static_cast<size_t>(count - i), &state);
        if (n > static_cast<size_t>(count - i)) {
            characters.push_back(replacement_character);
            state = {};
            ++i;
            continue;
        }
        characters.push_back(static_cast<FcChar32>(character));
        i += std::max<int32_t>(1, static_cast<int32_t>(n));
    }
}

// Calls visit(font, characters, count) for each run of the text that one font draws.
template <typename Visit>
void each_run(XftText &text, const char *bytes, int32_t count, Visit visit) {
    decode(bytes, count, text.characters);
    const std::vector<FcChar32> &characters = text.characters;
    size_t start = 0;
    XftFont *run_font = nullptr;
    for (size_t i = 0; i < characters.size(); ++i) {
        XftFont *font = font_for(text, characters[i]);
        if (font != run_font && i > start) visit(run_font, &characters[start], i - start);
        if (font != run_font) start = i;
        run_font = font;
    }
    if (start < characters.size()) visit(run_font, &characters[start], characters.size() - start);
}

int32_t run_width(Display *display, XftFont *font, const FcChar32 *characters, size_t count) {
    XGlyphInfo extents{};
    XftTextExtents32(display, font, characters, static_cast<int>(count), &extents);
    return extents.xOff;
}

}  // namespace

XftText *open_xft_text(Display *display, int32_t screen, const char *pattern_text) {
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern_text));
    if (pattern == nullptr) return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    XftDefaultSubstitute(display, screen, pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    XftFont *font = match != nullptr ? XftFontOpenPattern(display, match) : nullptr;
    if (font == nullptr) {
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return nullptr;
    }
    auto *text = new XftText;
    text->display = display;
    text->screen = screen;
    text->pattern = pattern;
    text->font = font;
    text->headword = xft_colour(display, screen, headword_colour);
    text->body = xft_colour(display, screen, body_colour);
    return text;
}

void attach_xft_window(XftText &text, Window window) {
    text.draw = XftDrawCreate(text.display, window, DefaultVisual(text.display, text.screen),
                              DefaultColormap(text.display, text.screen));
}

FontBox xft_font_box(const XftText &text) {
    return {text.font->ascent, text.font->descent};
}

GlyphRows xft_glyph_rows(const XftText &text) {
    int32_t ascent = text.font->ascent;
    int32_t descent = text.font->descent;
    for (const XftFont *font : text.fallback_fonts) {
        if (font == nullptr) continue;
        ascent = std::max(ascent, font->ascent);
        descent = std::max(descent, font->descent);
    }
    return {-ascent, ascent + descent};
}

int32_t xft_text_width(XftText &text, const char *bytes, int32_t count) {
    int32_t width = 0;
    each_run(text, bytes, count, [&](XftFont *font, const FcChar32 *characters, size_t n) {
        width += run_width(text.display, font, characters, n);
    });
    return width;
}

void draw_xft_text(XftText &text, const DrawPiece &piece) {
    const XftColor &colour = piece.colour == PieceColour::headword ? text.headword : text.body;
    int32_t x = piece.x;
    each_run(text, piece.bytes, piece.count,
             [&](XftFont *font, const FcChar32 *characters, size_t n) {
                 XftDrawString32(text.draw, &colour, font, x, piece.baseline, characters,
                                 static_cast<int>(n));
                 x += run_width(text.display, font, characters, n);
             });
}
