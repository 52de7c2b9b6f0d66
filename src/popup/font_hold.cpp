// Holding the font set's fonts: the check under a server grab, the marked holder, the fonts.
#include "popup/font_hold.h"

#include <X11/Xatom.h>

#include <map>
#include <string>
#include <vector>

#include "popup/font_hold_mark.h"

namespace {

constexpr int window_format_bits = 32;
constexpr int string_format_bits = 8;

struct PropertyFacts {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long first_window = None;  // the first item of a property of 32-bit items
};

// The type and the first item of a property, read up to one 32-bit unit.
PropertyFacts property_facts(Display *display, Window window, Atom property, Atom type) {
    PropertyFacts facts;
    unsigned long after = 0;
    unsigned char *value = nullptr;
    XGetWindowProperty(display, window, property, 0, 1, False, type, &facts.type, &facts.format,
                       &facts.items, &after, &value);
    if (facts.format == window_format_bits && facts.items > 0) {
        facts.first_window = *reinterpret_cast<unsigned long *>(value);
    }
    if (value != nullptr) XFree(value);
    return facts;
}

// What the root's mark names: a window, or None.
Window marked_window(Display *display, Window root, Atom mark) {
    const PropertyFacts facts = property_facts(display, root, mark, XA_WINDOW);
    return facts.type == XA_WINDOW && facts.items == 1 ? facts.first_window : None;
}

std::vector<Window> root_children(Display *display, Window root) {
    Window root_return = None;
    Window parent = None;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root_return, &parent, &children, &count) == 0) return {};
    std::vector<Window> listed(children, children + count);
    if (children != nullptr) XFree(children);
    return listed;
}

bool carries_mark(Display *display, Window window, Atom mark) {
    return property_facts(display, window, mark, AnyPropertyType).type != None;
}

void set_root_mark(Display *display, Window root, Atom mark, Window holder) {
    XChangeProperty(display, root, mark, XA_WINDOW, window_format_bits, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&holder), 1);
}

// The caller has grabbed the server: a window among the root's children stays until the
// ungrab, so asking for its property cannot fail. A holder whose root mark was removed or
// names another window is found by the mark it carries itself, and marked again.
bool needs_holder(Display *display, Atom mark) {
    const Window root = DefaultRootWindow(display);
    const Window holder = marked_window(display, root, mark);
    const std::vector<Window> children = root_children(display, root);
    const bool listed = is_listed(holder, children.data(), children.size());
    if (!font_hold_needed(listed, listed && carries_mark(display, holder, mark))) return false;
    for (const Window child : children) {
        if (!carries_mark(display, child, mark)) continue;
        set_root_mark(display, root, mark, child);
        return false;
    }
    return true;
}

bool needs_holder_grabbed(Display *display, Atom mark) {
    XGrabServer(display);
    const bool needed = needs_holder(display, mark);
    XUngrabServer(display);
    // The root's mark, when it was set again, reaches the server before the run ends.
    XFlush(display);
    return needed;
}

// An input-only window, never mapped, that carries the font names and that the root's mark
// names.
void mark_holder(Display *holder, Atom mark, const std::string &names_text) {
    const Window root = DefaultRootWindow(holder);
    const Window window =
        XCreateWindow(holder, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    XChangeProperty(holder, window, mark, XA_STRING, string_format_bits, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(names_text.data()),
                    static_cast<int>(names_text.size()));
    set_root_mark(holder, root, mark, window);
}

// XLoadQueryFont, unlike XLoadFont, answers a name the server no longer knows with none
// instead of a protocol error.
void open_fonts(Display *holder, char **names, int count) {
    for (int i = 0; i < count; ++i) {
        XFontStruct *font = XLoadQueryFont(holder, names[i]);
        if (font != nullptr) XFreeFontInfo(nullptr, font, 1);
    }
}

// Whether each property name met is a mark, asked of the server once.
using MarkNames = std::map<Atom, bool>;

bool is_mark(Display *display, Atom property, MarkNames &marks) {
    const auto known = marks.find(property);
    if (known != marks.end()) return known->second;
    char *name = XGetAtomName(display, property);
    const bool mark = name != nullptr && is_font_hold_mark(name);
    if (name != nullptr) XFree(name);
    return marks[property] = mark;
}

std::vector<Atom> marks_on(Display *display, Window window, MarkNames &marks) {
    int count = 0;
    Atom *properties = XListProperties(display, window, &count);
    std::vector<Atom> found;
    for (int i = 0; i < count; ++i) {
        if (is_mark(display, properties[i], marks)) found.push_back(properties[i]);
    }
    if (properties != nullptr) XFree(properties);
    return found;
}

// Two marked windows of one client both go with the first kill: the second kill, and a look at
// a window that went, fail, and nothing is lost.
int ignore_error(Display *, XErrorEvent *) {
    return 0;
}

}  // namespace

int release_font_holders(Display *display) {
    const Window root = DefaultRootWindow(display);
    MarkNames marks;
    XGrabServer(display);
    std::vector<Window> holders;
    for (const Window child : root_children(display, root)) {
        if (!marks_on(display, child, marks).empty()) holders.push_back(child);
    }
    XSync(display, False);
    XErrorHandler earlier = XSetErrorHandler(ignore_error);
    for (const Window holder : holders) XKillClient(display, holder);
    XSync(display, False);
    XSetErrorHandler(earlier);
    for (const Atom mark : marks_on(display, root, marks)) XDeleteProperty(display, root, mark);
    XUngrabServer(display);
    XSync(display, False);
    return static_cast<int>(holders.size());
}

void hold_font_set(Display *display, Window popup, XFontSet font_set) {
    XFontStruct **fonts = nullptr;
    char **names = nullptr;
    const int count = XFontsOfFontSet(font_set, &fonts, &names);
    const Atom mark = XInternAtom(display, font_hold_mark_name(names, count).c_str(), False);
    if (!needs_holder_grabbed(display, mark)) return;
    // The pop-up goes at the time-out, as it would without holding, while the server opens the
    // fonts of the set that are not open yet, which can take a tenth of a second.
    XUnmapWindow(display, popup);
    XFlush(display);
    Display *holder = XOpenDisplay(DisplayString(display));
    if (holder == nullptr) return;
    // Of runs that end at the same moment, one makes the holder; the others find it.
    XGrabServer(holder);
    const bool needed = needs_holder(holder, mark);
    if (needed) mark_holder(holder, mark, font_hold_names_text(names, count));
    XUngrabServer(holder);
    // Kept only once the fonts are open: a run killed before leaves a mark that names no
    // window, and the next run holds the set.
    if (needed) {
        open_fonts(holder, names, count);
        XSetCloseDownMode(holder, RetainPermanent);
    }
    XCloseDisplay(holder);
}
