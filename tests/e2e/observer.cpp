// Watching the test's X server from a client of its own.
#include "observer.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <clocale>
#include <stdexcept>
#include <thread>

namespace {

constexpr char popup_name[] = "Quillpop";
constexpr char base_font_names[] = "-*-*-medium-r-normal-*-*-110-75-75-*-*-*-*";
// Line n has its baseline at row 16 + 14n. A line takes 11 rows above its baseline, the baseline
// itself and 2 below, 14 in all, so the bands of neighbouring lines touch but never overlap.
constexpr int first_baseline = 16;
constexpr int line_advance = 14;
constexpr int glyph_ascent_rows = 11;
constexpr int glyph_descent_rows = 2;
constexpr milliseconds step{20};
constexpr milliseconds draw_limit{2000};
// XGetWindowProperty counts its length in units of 32 bits, so this reads up to 4 MiB; a longer
// value would come back cut.
constexpr long whole_property_units = 1 << 20;

// The pop-up may vanish while it is looked at; such requests simply fail.
int ignore_error(Display *, XErrorEvent *) {
    // Xlib's default handler would end the whole test process; returning from this one lets the
    // failed call report through its result.
    return 0;
}

// Allocates from the default colormap, so the result can be compared directly with pixels read
// from windows that use it. Channels run from 0 to 65535.
unsigned long allocate(Display *display, unsigned short red, unsigned short green,
                       unsigned short blue) {
    XColor colour{};
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour)) {
        throw std::runtime_error("XAllocColor");
    }
    return colour.pixel;
}

// fetch is XFetchName or XGetIconName, which share this signature and hand out memory that XFree
// must release. A window that is gone, a missing name and an empty name all give "".
std::string fetched_string(Display *display, Window window,
                           Status (*fetch)(Display *, Window, char **)) {
    char *text = nullptr;
    if (!fetch(display, window, &text) || !text) return "";
    std::string result = text;
    XFree(text);
    return result;
}

std::vector<std::string> command_of(Display *display, Window window) {
    char **argv = nullptr;
    int argc = 0;
    // The strings are copied out before the list is freed. A window without a stored command gives
    // an empty vector.
    if (!XGetCommand(display, window, &argv, &argc)) return {};
    std::vector<std::string> result(argv, argv + argc);
    XFreeStringList(argv);
    return result;
}

std::string atom_name(Display *display, Atom atom) {
    // None is no valid atom to ask the server about, so it is answered here; "?" stands for an
    // atom that the server does not know.
    if (atom == None) return "None";
    char *name = XGetAtomName(display, atom);
    std::string result = name ? name : "?";
    if (name) XFree(name);
    return result;
}

// Calls visit with the column of each matching pixel between rows top and bottom, both included.
// Rows outside the picture are clipped, so an empty picture, whose height is 0, gets no call at
// all.
template <typename Visit>
void each_pixel(const Picture &picture, unsigned long pixel, int top, int bottom, Visit visit) {
    for (int y = std::max(top, 0); y <= std::min(bottom, picture.height - 1); ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == pixel) visit(x);
        }
    }
}

}  // namespace

int Picture::count(unsigned long pixel, int top, int bottom) const {
    int n = 0;
    each_pixel(*this, pixel, top, bottom, [&](int) { ++n; });
    return n;
}

int Picture::leftmost(unsigned long pixel, int top, int bottom) const {
    // -1 means that no pixel has matched yet; it is also the answer when none does.
    int left = -1;
    each_pixel(*this, pixel, top, bottom, [&](int x) { left = left < 0 ? x : std::min(left, x); });
    return left;
}

int Picture::rightmost(unsigned long pixel, int top, int bottom) const {
    int right = -1;
    each_pixel(*this, pixel, top, bottom, [&](int x) { right = std::max(right, x); });
    return right;
}

int line_top(int line) {
    return first_baseline + line * line_advance - glyph_ascent_rows;
}
int line_bottom(int line) {
    return first_baseline + line * line_advance + glyph_descent_rows;
}

Observer::Observer(const std::string &display_name) : display_(XOpenDisplay(display_name.c_str())) {
    if (!display_) throw std::runtime_error("observer cannot open " + display_name);
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignore_error);
    root_ = DefaultRootWindow(display_);
    // Asks for news of the root's direct children. Windows created earlier are not reported, so
    // the observer must exist before the program it is to watch starts.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // The colours go in by position: 65025 of 65535 is the nearly full red, and the blue of 32640
    // is about half strength.
    palette_ = {allocate(display_, 61200, 58650, 35700), allocate(display_, 65025, 0, 0),
                allocate(display_, 0, 0, 32640), BlackPixel(display_, DefaultScreen(display_))};
    // Waits until the server has handled the requests above, so that no window created after the
    // constructor returns is missed.
    XSync(display_, False);
}

Observer::~Observer() {
    XCloseDisplay(display_);
}

// Records created and mapped windows, waiting at most limit for the first news; with a limit of 0
// it only collects what has already arrived. Every view of created_ and maps_ depends on this
// being called first.
void Observer::take_events(milliseconds limit) {
    // poll sees only the socket, so buffered requests must leave before the wait.
    XFlush(display_);
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    // Events that Xlib has already read into its own queue would not wake poll, hence the check
    // before waiting.
    if (!XPending(display_)) poll(&ready, 1, static_cast<int>(limit.count()));
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify) created_.push_back(event.xcreatewindow.window);
        if (event.type == MapNotify) {
            maps_.push_back({event.xmap.window, event.xmap.override_redirect != 0});
        }
    }
}

// Asks the server each time, since a client can name a window only after creating it. A window
// that has gone has no name and so does not match.
bool Observer::named_popup(Window window) {
    return fetched_string(display_, window, XFetchName) == popup_name;
}

// Finds the pop-up as soon as it is named, mapped or not. All recorded windows are asked again in
// each round, oldest first, so one created before the call also counts unless forget_windows() has
// dropped it. Even a limit of 0 gives one round.
Window Observer::wait_for_named_popup(milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        take_events(step);
        for (Window window : created_) {
            if (named_popup(window)) return window;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return None;
}

// Like wait_for_named_popup(), but goes by the map records. A record stays after an unmapping, so
// a hit says that the window was mapped at some time, not that it still is.
Window Observer::wait_for_mapped_popup(milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        take_events(step);
        for (const MapRecord &map : maps_) {
            if (named_popup(map.window)) return map.window;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return None;
}

// created_ keeps windows that have since been unmapped or destroyed, so each one's present state
// is asked for.
std::vector<Window> Observer::viewable_popups() {
    take_events(milliseconds(0));
    std::vector<Window> viewable;
    for (Window window : created_) {
        // A later client may get the id of one that has gone.
        if (std::find(viewable.begin(), viewable.end(), window) != viewable.end()) continue;
        if (named_popup(window) && facts(window).map_state == IsViewable) {
            viewable.push_back(window);
        }
    }
    return viewable;
}

// The reference is to the live list: a later call that takes events may extend it and
// forget_windows() empties it, so copy it to compare before and after.
const std::vector<MapRecord> &Observer::maps() {
    take_events(milliseconds(0));
    return maps_;
}

void Observer::forget_windows() {
    // Queued events are taken first; otherwise the next call would record these old windows as
    // new.
    take_events(milliseconds(0));
    created_.clear();
    maps_.clear();
}

WindowFacts Observer::facts(Window window) {
    WindowFacts facts;
    XWindowAttributes attributes;
    // If the window has gone, the fields below keep the defaults of WindowFacts, and the strings
    // come back empty.
    if (XGetWindowAttributes(display_, window, &attributes)) {
        facts.override_redirect = attributes.override_redirect != 0;
        facts.map_state = attributes.map_state;
        // The position is relative to the parent, which for a child of the root means the screen.
        facts.x = attributes.x;
        facts.y = attributes.y;
        facts.width = attributes.width;
        facts.height = attributes.height;
        facts.border_width = attributes.border_width;
        // This is the union of what all clients selected on the window, so it shows the choice of
        // the program under test from this separate connection.
        facts.all_event_masks = attributes.all_event_masks;
    }
    facts.name = fetched_string(display_, window, XFetchName);
    facts.icon_name = fetched_string(display_, window, XGetIconName);
    facts.command = command_of(display_, window);
    return facts;
}

// Copies at most the top rows of the window, row after row from the left. A window that is gone or
// not viewable gives an empty picture, because XGetImage fails on an unmapped window.
Picture Observer::picture(Window window, int rows) {
    Picture picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return picture;
    }
    const int height = std::min(attributes.height, rows);
    XImage *image = XGetImage(display_, window, 0, 0, attributes.width, height, AllPlanes, ZPixmap);
    // The window may have vanished since its attributes were read.
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = height;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return picture;
}

// Waits for two successive pictures, 40 ms apart, that are equal and show more than background.
// After 2 seconds it returns the last picture as it is, which may be blank or empty, so callers
// still have to check the content.
Picture Observer::settled_picture(Window window, int rows) {
    auto deadline = std::chrono::steady_clock::now() + draw_limit;
    Picture last = picture(window, rows);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(step * 2);
        Picture next = picture(window, rows);
        // An empty picture counts as not drawn, since 0 < 0 is false; without this test, two equal
        // looks at a window not yet painted would pass as settled.
        bool drawn = next.count(palette_.background) < static_cast<int>(next.pixels.size());
        if (drawn && next.pixels == last.pixels && next.width == last.width) return next;
        last = next;
    }
    return last;
}

// Reading from the root includes the windows visible at that point. All bits set means that the
// read failed, for instance off the screen.
unsigned long Observer::screen_pixel(int x, int y) {
    XImage *image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

bool Observer::has_property(Window window, const std::string &name) {
    // True looks the atom up without creating it, so the question leaves no trace on the server; a
    // name without an atom cannot be a property of any window.
    Atom atom = XInternAtom(display_, name.c_str(), True);
    if (atom == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, bytes_after = 0;
    unsigned char *data = nullptr;
    // A length of 0 fetches no data but still reports the type, which is None when the property is
    // absent.
    XGetWindowProperty(display_, window, atom, 0, 0, False, AnyPropertyType, &type, &format, &items,
                       &bytes_after, &data);
    if (data) XFree(data);
    return type != None;
}

std::vector<std::string> Observer::atom_names(Window window, const std::string &property) {
    std::vector<std::string> names;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, bytes_after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display_, window, XInternAtom(display_, property.c_str(), False), 0,
                       whole_property_units, False, XA_ATOM, &type, &format, &items, &bytes_after,
                       &data);
    // Xlib hands out items of 32 bits as longs.
    const auto *atoms = reinterpret_cast<const Atom *>(data);
    // With a property of another type the server reports that type and no items, so the result is
    // empty, as it is for a missing property.
    for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < items; ++i) {
        names.push_back(atom_name(display_, atoms[i]));
    }
    if (data) XFree(data);
    return names;
}

// Both strings are empty when the window has no class hint.
std::pair<std::string, std::string> Observer::class_hint(Window window) {
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(display_, window, &hint)) return {};
    std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                              hint.res_class ? hint.res_class : ""};
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return names;
}

std::vector<unsigned long> Observer::cardinals(Window window, const std::string &property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, bytes_after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display_, window, XInternAtom(display_, property.c_str(), False), 0,
                       whole_property_units, False, XA_CARDINAL, &type, &format, &items,
                       &bytes_after, &data);
    std::vector<unsigned long> values;
    const auto *longs = reinterpret_cast<const unsigned long *>(data);
    // Only data of format 32 may be read as longs; anything else leaves the list empty.
    for (unsigned long i = 0; type == XA_CARDINAL && format == 32 && i < items; ++i) {
        values.push_back(longs[i]);
    }
    if (data) XFree(data);
    return values;
}

// Renders each property as type/format:bytes, so that two snapshots can be compared as maps. A
// STRING property holding abc becomes "STRING/8:abc".
std::map<std::string, std::string> Observer::properties(Window window) {
    std::map<std::string, std::string> result;
    int count = 0;
    Atom *atoms = XListProperties(display_, window, &count);
    for (int i = 0; i < count; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, bytes_after = 0;
        unsigned char *data = nullptr;
        XGetWindowProperty(display_, window, atoms[i], 0, whole_property_units, False,
                           AnyPropertyType, &type, &format, &items, &bytes_after, &data);
        // Xlib hands out items of 32 bits as longs and of 16 bits as shorts.
        size_t item_bytes = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
        std::string value = atom_name(display_, type) + "/" + std::to_string(format) + ":";
        // The length is given explicitly, so NUL bytes within a value are kept.
        if (data) value.append(reinterpret_cast<const char *>(data), items * item_bytes);
        if (data) XFree(data);
        result[atom_name(display_, atoms[i])] = value;
    }
    if (atoms) XFree(atoms);
    return result;
}

Window Observer::primary_owner() {
    return XGetSelectionOwner(display_, XA_PRIMARY);
}

bool Observer::wait_for_position(Window window, int x, int y, milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        // Also serves as the pause between two looks, of at most 20 ms.
        take_events(step);
        WindowFacts now = facts(window);
        if (now.x == x && now.y == y) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void Observer::warp_pointer(int x, int y) {
    // With no source window the move is unconditional, and with the root as destination x and y
    // are screen coordinates. The sync makes the move take effect before the caller goes on.
    XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
    XSync(display_, False);
}

void Observer::set_focus(Window focus) {
    XSetInputFocus(display_, focus, RevertToNone, CurrentTime);
    XSync(display_, False);
}

Window Observer::focus() {
    Window focus = None;
    int revert_to = 0;
    XGetInputFocus(display_, &focus, &revert_to);
    return focus;
}

void Observer::expose(Window window) {
    // A width and height of 0 reach to the window's edges. True makes the server send real Expose
    // events after clearing, so the owner has to draw the content again.
    XClearArea(display_, window, 0, 0, 0, 0, True);
    XSync(display_, False);
}

// Unlike expose(), this leaves the pixels alone and sends a synthetic event whose area and count
// are all 0.
void Observer::send_expose(Window window) {
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.window = window;
    XSendEvent(display_, window, False, ExposureMask, &event);
    XSync(display_, False);
}

void Observer::send_selection_notify(Window window) {
    XEvent event{};
    event.xselection.type = SelectionNotify;
    event.xselection.requestor = window;
    event.xselection.selection = XA_PRIMARY;
    event.xselection.target = XA_STRING;
    // None as property is how a selection owner says that it refused the conversion.
    event.xselection.property = None;
    event.xselection.time = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever that
    // client selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

void Observer::set_cut_buffer(const std::string &bytes) {
    XStoreBytes(display_, bytes.data(), static_cast<int>(bytes.size()));
    XSync(display_, False);
}

void Observer::create_atom(const std::string &name) {
    // False creates the atom if it is missing, so that a later lookup of existing atoms only, as
    // in has_property(), finds it.
    XInternAtom(display_, name.c_str(), False);
    XSync(display_, False);
}

// Xlib clients read this property when they open the display, so it must be set before the program
// that is to see it starts. An empty text removes the property.
void Observer::set_resources(const std::string &text) {
    if (text.empty()) {
        XDeleteProperty(display_, root_, XA_RESOURCE_MANAGER);
    } else {
        XChangeProperty(display_, root_, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()),
                        static_cast<int>(text.size()));
    }
    XSync(display_, False);
}

// The set depends on the locale in force at the call. Null means that no set could be made;
// otherwise the caller releases it with XFreeFontSet. default_string belongs to Xlib and is not
// freed.
XFontSet popup_font_set(Display *display) {
    char **missing = nullptr;
    int missing_count = 0;
    char *default_string = nullptr;
    XFontSet font_set =
        XCreateFontSet(display, base_font_names, &missing, &missing_count, &default_string);
    if (missing) XFreeStringList(missing);
    return font_set;
}

// Returns how far drawing moves on, not the extent of the ink, so a trailing space counts. The
// locale is switched for the whole process while this runs.
int Observer::text_width(const std::string &locale, const std::string &text) {
    // A copy is needed, since the next setlocale may overwrite the string it returned.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, locale.c_str())) throw std::runtime_error("locale " + locale);
    XFontSet font_set = popup_font_set(display_);
    int width =
        font_set ? XmbTextEscapement(font_set, text.data(), static_cast<int>(text.size())) : -1;
    if (font_set) XFreeFontSet(display_, font_set);
    // The locale is restored before the throw below, so a failure does not leak it into later
    // tests.
    std::setlocale(LC_ALL, previous.c_str());
    if (width < 0) throw std::runtime_error("XCreateFontSet in " + locale);
    return width;
}
