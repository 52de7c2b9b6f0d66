// A second client on the test's X server that sees what the user would: it watches the root
// window for the pop-up, reads its attributes, names and pixels, and moves the pointer and focus.
#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

using std::chrono::milliseconds;

// The pixels of the three colours the pop-up uses, allocated as the pop-up allocates them.
struct Palette {
    unsigned long background;
    unsigned long headword;
    unsigned long body;
    unsigned long black;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;  // row by row

    unsigned long at(int x, int y) const { return pixels[y * width + x]; }
    // Counts and extremes over the rows top..bottom inclusive (clipped to the picture).
    int count(unsigned long pixel, int top = 0, int bottom = 1 << 20) const;
    int leftmost(unsigned long pixel, int top = 0, int bottom = 1 << 20) const;   // -1: none
    int rightmost(unsigned long pixel, int top = 0, int bottom = 1 << 20) const;  // -1: none
};

// Rows that the glyphs of text line `line` (0 for the first) may cover.
int line_top(int line);
int line_bottom(int line);

struct WindowFacts {
    bool override_redirect = false;
    int map_state = IsUnmapped;
    int x = 0, y = 0, width = 0, height = 0, border_width = 0;
    long all_event_masks = 0;  // what all clients selected on the window
    std::string name, icon_name;
    std::vector<std::string> command;
};

struct MapRecord {
    Window window;
    bool override_redirect;  // as the MapNotify event reported it
};

// A font set of the pop-up's base font names in the current locale, or nullptr.
XFontSet popup_font_set(Display *display);

class Observer {
  public:
    explicit Observer(const std::string &display_name);
    ~Observer();
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    // The window named "Quillpop" once it exists (mapped or not), or None after the limit.
    Window wait_for_named_popup(milliseconds limit);
    // The window named "Quillpop" once it is mapped, or None after the limit.
    Window wait_for_mapped_popup(milliseconds limit);
    // The windows named "Quillpop" that are on the screen now.
    std::vector<Window> viewable_popups();
    // Every MapNotify seen on the root window so far, of any window.
    const std::vector<MapRecord> &maps();
    // Forgets the windows seen so far: a later run's window may get the same id.
    void forget_windows();

    WindowFacts facts(Window window);
    // The window's pixels once something is drawn and two captures agree; empty if unviewable.
    // Only the top rows are taken, so that a window that runs off the screen can be looked at.
    Picture settled_picture(Window window, int rows = 1 << 20);
    unsigned long screen_pixel(int x, int y);
    bool has_property(Window window, const std::string &name);
    // The names of the atoms that the window's property of type ATOM lists; empty without one.
    std::vector<std::string> atom_names(Window window, const std::string &property);
    // The instance and class names of WM_CLASS, as XGetClassHint reads them; empty without one.
    std::pair<std::string, std::string> class_hint(Window window);
    // The items of the window's property of type CARDINAL; empty without one.
    std::vector<unsigned long> cardinals(Window window, const std::string &property);
    // Every property of the window: its name, and its type, format and bytes.
    std::map<std::string, std::string> properties(Window window);
    Window root() const { return root_; }
    Display *display() const { return display_; }
    Window primary_owner();
    // True once the window's outer corner is at x, y.
    bool wait_for_position(Window window, int x, int y, milliseconds limit);
    const Palette &palette() const { return palette_; }

    void warp_pointer(int x, int y);
    void set_focus(Window focus);  // a window, None or PointerRoot
    Window focus();
    void expose(Window window);  // makes the server send Expose to the window's clients
    // Events as another client may send them to the window, whatever its state.
    void send_expose(Window window);
    void send_selection_notify(Window window);  // property None: "no conversion"
    void set_cut_buffer(const std::string &bytes);
    void create_atom(const std::string &name);
    // The root window's RESOURCE_MANAGER, as xrdb -load sets it; empty: none.
    void set_resources(const std::string &text);

    // XmbTextEscapement of text with a font set like the pop-up's, in the given locale.
    int text_width(const std::string &locale, const std::string &text);

  private:
    void take_events(milliseconds limit);
    bool named_popup(Window window);
    Picture picture(Window window, int rows);

    Display *display_;
    Window root_;
    Palette palette_;
    std::vector<Window> created_;
    std::vector<MapRecord> maps_;
};
