// Reads the converted selection from the pop-up's property, or cut buffer 0.
#include "selection/selection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <langinfo.h>

#include <cstring>

#include "selection/selection_text.h"

namespace {

// 8192 units of 32 bits: at most 32768 bytes come back.
constexpr long property_read_units = 8192;
constexpr int text_format_bits = 8;

int32_t copy_if_fits(const unsigned char *data, long n, char *buffer, int32_t capacity) {
    if (data == nullptr || !selection_length_fits(n, capacity)) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(n));
    return static_cast<int32_t>(n);
}

// The X library converts from the type's encoding, drops what the locale cannot hold, and
// ends the first string at a NUL.
int32_t copy_converted(Display *display, const unsigned char *data, long n, Atom type, char *buffer,
                       int32_t capacity) {
    XTextProperty text{const_cast<unsigned char *>(data), type, text_format_bits,
                       static_cast<unsigned long>(n)};
    char **list = nullptr;
    int count = 0;
    const int status = XmbTextPropertyToTextList(display, &text, &list, &count);
    int32_t length = 0;
    if (status >= 0 && list != nullptr && count > 0) {
        length = copy_if_fits(reinterpret_cast<const unsigned char *>(list[0]),
                              static_cast<long>(std::strlen(list[0])), buffer, capacity);
    }
    if (list != nullptr) XFreeStringList(list);
    return length;
}

int32_t copy_in_locale_encoding(Display *display, const unsigned char *data, long n, Atom type,
                                char *buffer, int32_t capacity) {
    if (data == nullptr || !selection_length_fits(n, capacity)) return 0;
    const SelectionEncoding encoding =
        type == XA_STRING ? SelectionEncoding::latin1 : SelectionEncoding::utf8;
    if (!selection_needs_conversion(data, n, encoding, codeset_is_utf8(nl_langinfo(CODESET)))) {
        return copy_if_fits(data, n, buffer, capacity);
    }
    return copy_converted(display, data, n, type, buffer, capacity);
}

int32_t read_property_text(Display *display, Window window, Atom property, Atom type, char *buffer,
                           int32_t capacity) {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char *data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, property_read_units, False, type,
                           &actual_type, &actual_format, &items, &bytes_after, &data);
    int32_t count = 0;
    // Another type comes back with no items, as does an incremental transfer. Items of 16 or
    // 32 bits are no text: Xlib hands them out as shorts and longs.
    if (status == Success && actual_format == text_format_bits) {
        count = copy_in_locale_encoding(display, data, static_cast<long>(items), type, buffer,
                                        capacity);
    }
    if (data != nullptr) XFree(data);
    XDeleteProperty(display, window, property);
    return count;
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
    int32_t count = 0;
    if (selection_event.property != None) {
        count = read_property_text(display, window, property, type, buffer, capacity);
    }
    if (count == 0) count = read_cut_buffer(display, buffer, capacity);
    return strip_trailing_control_bytes(buffer, count);
}
