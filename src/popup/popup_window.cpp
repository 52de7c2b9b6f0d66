// Connects to the server, chooses the text's face, creates the unmapped pop-up and requests the
// PRIMARY selection.
#include "popup/popup_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <unistd.h>

#include "popup/colour_pixel.h"
#include "popup/desktop_resources.h"
#include "popup/pointer_monitor.h"
#include "popup/popup_reports.h"
#include "popup/window_size.h"
#include "popup/xft_text.h"
#include "selection/selection_request.h"

namespace {

constexpr char window_name[] = "Quillpop";
constexpr char base_font_names[] = "-*-*-medium-r-normal-*-*-110-75-75-*-*-*-*";
constexpr char property_name[] = "cut_buffer";
constexpr Rgb16 background_colour{61200, 58650, 35700};
// The button masks keep clicks on the pop-up from the windows below, such as the root window
// whose clicks the window manager takes.
constexpr long popup_event_mask = EnterWindowMask | LeaveWindowMask | ExposureMask |
                                  FocusChangeMask | ButtonPressMask | ButtonReleaseMask;
constexpr char window_type_name[] = "_NET_WM_WINDOW_TYPE";
constexpr char tooltip_type_name[] = "_NET_WM_WINDOW_TYPE_TOOLTIP";
constexpr int atom_format_bits = 32;
constexpr char instance_name[] = "quillpop";
constexpr char class_name[] = "Quillpop";
constexpr char pid_property_name[] = "_NET_WM_PID";
constexpr size_t host_name_bytes = 256;  // a host name of up to 255 bytes, and its NUL

// Compositors then neither give the pop-up the keyboard nor animate it as a normal window.
void set_tooltip_type(Display *display, Window window) {
    const Atom tooltip = XInternAtom(display, tooltip_type_name, False);
    XChangeProperty(display, window, XInternAtom(display, window_type_name, False), XA_ATOM,
                    atom_format_bits, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&tooltip), 1);
}

// A process id names a process only on its machine, so the pid comes with the machine's name.
void set_client_machine(Display *display, Window window) {
    char host[host_name_bytes] = {};
    if (gethostname(host, sizeof host - 1) != 0) return;
    char *names[] = {host};
    XTextProperty machine{};
    if (XStringListToTextProperty(names, 1, &machine) == 0) return;
    XSetWMClientMachine(display, window, &machine);
    XFree(machine.value);
}

// What window-manager and compositor rules match on: xdotool search --class, i3's for_window,
// picom's exclusions.
void set_class_and_pid(Display *display, Window window) {
    XClassHint hint{const_cast<char *>(instance_name), const_cast<char *>(class_name)};
    XSetClassHint(display, window, &hint);
    set_client_machine(display, window);
    const auto pid = static_cast<unsigned long>(getpid());  // Xlib takes 32-bit items as longs
    XChangeProperty(display, window, XInternAtom(display, pid_property_name, False), XA_CARDINAL,
                    atom_format_bits, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&pid), 1);
}

void create_window(PopupState &state, int argc, char *argv[]) {
    Display *display = state.display;
    // A background that cannot be allocated falls back to the screen's white.
    const unsigned long background =
        colour_pixel(display, state.screen, background_colour, WhitePixel(display, state.screen));
    const ScreenArea monitor = query_pointer_place(display, state.screen).area;
    state.max_width = popup_max_width(monitor.width);
    state.base_height = popup_base_height(monitor.height);
    state.window =
        XCreateSimpleWindow(display, RootWindow(display, state.screen), 0, 0, state.max_width,
                            state.base_height, static_cast<unsigned>(state.face.geometry.border_px),
                            BlackPixel(display, state.screen), background);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(display, state.window, CWOverrideRedirect, &attributes);
    XSetStandardProperties(display, state.window, window_name, window_name, None, argv, argc,
                           nullptr);
    set_tooltip_type(display, state.window);
    set_class_and_pid(display, state.window);
    state.gc = DefaultGC(display, state.screen);
}

// The pop-up runs only with fonts for every charset of the locale.
void create_font_set(PopupState &state) {
    char **missing = nullptr;
    int missing_count = 0;
    char *default_string = nullptr;
    state.face.font_set =
        XCreateFontSet(state.display, base_font_names, &missing, &missing_count, &default_string);
    if (state.face.font_set == nullptr || missing_count > 0) {
        fail_font_set(base_font_names, missing, missing_count);
    }
}

// Xft draws a scaled pop-up, and any pop-up whose font the user names; the core font set
// draws the others, as at 96 dpi.
bool draws_with_xft(const DesktopResources &resources) {
    return grows(resources.scale) || !resources.font.empty();
}

// A name that fontconfig cannot read gives the default face; with no font at all, the core font
// set draws in the scaled lengths.
void open_desktop_face(PopupState &state, const DesktopResources &resources) {
    XftText *text = nullptr;
    if (!resources.font.empty()) {
        text = open_xft_text(state.display, state.screen, resources.font.c_str());
    }
    if (text == nullptr) {
        text = open_xft_text(state.display, state.screen,
                             default_face_pattern(resources.scale).c_str());
    }
    if (text == nullptr) {
        create_font_set(state);
        return;
    }
    state.face.xft = text;
    state.face.geometry = scaled_geometry(resources.scale, xft_font_box(*text));
    attach_xft_window(*text, state.window);
}

}  // namespace

void set_up_popup(PopupState &state, int argc, char *argv[]) {
    state.display = XOpenDisplay(nullptr);
    if (state.display == nullptr) fail_open_display(XDisplayName(nullptr));
    state.screen = DefaultScreen(state.display);
    const DesktopResources resources = read_desktop_resources(state.display);
    const bool xft = draws_with_xft(resources);
    // The border is the scale's; the face may only lengthen the lines.
    if (xft) state.face.geometry = scaled_geometry(resources.scale, {0, 0});
    create_window(state, argc, argv);
    if (!xft) create_font_set(state);
    XDefineCursor(state.display, state.window, XCreateFontCursor(state.display, XC_watch));
    state.property = XInternAtom(state.display, property_name, False);
    state.selection_request = request_selection(state.display, state.window, state.property);
    XSelectInput(state.display, state.window, popup_event_mask);
    XFlush(state.display);
    // The owner converts the selection while fontconfig reads its configuration and fonts.
    if (xft) open_desktop_face(state, resources);
}
