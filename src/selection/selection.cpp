// Reads the converted selection from the pop-up's property, or cut buffer 0.
#include "selection/selection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <langinfo.h>

#include <cstring>
#include <string>

#include "selection/plain_punctuation_text.h"
#include "selection/selection_text.h"

namespace {

// 8192 units of 32 bits: at most 32768 bytes come back.
constexpr long property_read_units = 8192;
constexpr int text_format_bits = 8;

// What the property gave: the bytes copied, and whether the owner's text held only characters
// that the locale's encoding has none of.
struct PropertyText {
    int32_t count = 0;
    bool unreadable = false;
};

int32_t copy_if_fits(const unsigned char *data, long n, char *buffer, int32_t capacity) {
    if (data == nullptr || !selection_length_fits(n, capacity)) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(n));
    return static_cast<int32_t>(n);
}

// The X library converts from the type's encoding, drops what the locale cannot hold, and
// ends the first string at a NUL.
PropertyText copy_converted(Display *display, const unsigned char *data, long n, Atom type,
                            char *buffer, int32_t capacity) {
    XTextProperty text{const_cast<unsigned char *>(data), type, text_format_bits,
                       static_cast<unsigned long>(n)};
    char **list = nullptr;
    int count = 0;
    const int status = XmbTextPropertyToTextList(display, &text, &list, &count);
    PropertyText converted;
    if (status >= 0 && list != nullptr && count > 0) {
        const auto length = static_cast<long>(std::strlen(list[0]));
        converted.count = copy_if_fits(reinterpret_cast<const unsigned char *>(list[0]), length,
                                       buffer, capacity);
        converted.unreadable = length == 0;
    }
    if (list != nullptr) XFreeStringList(list);
    return converted;
}

PropertyText copy_in_locale_encoding(Display *display, const unsigned char *data, long n, Atom type,
                                     char *buffer, int32_t capacity) {
    if (data == nullptr || !selection_length_fits(n, capacity)) return {};
    const SelectionEncoding encoding =
        type == XA_STRING ? SelectionEncoding::latin1 : SelectionEncoding::utf8;
    const char *codeset = nl_langinfo(CODESET);
    if (!selection_needs_conversion(data, n, encoding, codeset_is_utf8(codeset))) {
        return {copy_if_fits(data, n, buffer, capacity), false};
    }
    // What the codeset lacks is dropped by the conversion: typographic punctuation is spelt
    // plainly first, so that "can’t" does not become "cant".
    const std::string plain = with_plain_punctuation(data, n, encoding, codeset);
    return copy_converted(display, reinterpret_cast<const unsigned char *>(plain.data()),
                          static_cast<long>(plain.size()), type, buffer, capacity);
}

PropertyText read_property_text(Display *display, Window window, Atom property, Atom type,
                                char *buffer, int32_t capacity) {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char *data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, property_read_units, False, type,
                           &actual_type, &actual_format, &items, &bytes_after, &data);
    PropertyText text;
    // Another type comes back with no items, as does an incremental transfer. Items of 16 or
    // 32 bits are no text: Xlib hands them out as shorts and longs.
    if (status == Success && actual_format == text_format_bits) {
        text = copy_in_locale_encoding(display, data, static_cast<long>(items), type, buffer,
                                       capacity);
    }
    if (data != nullptr) XFree(data);
    XDeleteProperty(display, window, property);
    return text;
}

// The cut buffer has no type: its bytes are taken as they are.
int32_t read_cut_buffer(Display *display, char *buffer, int32_t capacity) {
    int n = 0;
    char *data = XFetchBytes(display, &n);
    const int32_t count =
        copy_if_fits(reinterpret_cast<const unsigned char *>(data), n, buffer, capacity);
    if (data != nullptr) XFree(data);
    return count;
}

}  // namespace

int32_t read_selection_text(Display *display, Window window, Atom property, Atom type,
                            const XSelectionEvent &selection_event, char *buffer,
                            int32_t capacity) {
    PropertyText text;
    if (selection_event.property != None) {
        text = read_property_text(display, window, property, type, buffer, capacity);
    }
    // The owner's word is not there to be shown: an older word in the cut buffer is not it.
    if (text.count == 0 && !text.unreadable) {
        text.count = read_cut_buffer(display, buffer, capacity);
    }
    return strip_trailing_control_bytes(buffer, text.count);
}
