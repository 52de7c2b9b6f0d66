// quillpop_selection_owner: owns PRIMARY for the end-to-end tests and answers requests for it
// in one of several ways; can also fill cut buffer 0.
//
// quillpop_selection_owner [--mode MODE] [--type ATOM]
//                          [--text T | --file F] [--cut-buffer-text T | --cut-buffer-file F]
//
// MODE is one of the names in the table of modes below (default answer: STRING only, the bytes
// as given). "toolkit" holds a UTF-8 text and answers as GTK and xterm do; "utf8-only" answers
// as xclip does. Prints "ready" once
// it owns the selection and the cut buffer is set, then one line "request TARGET PROPERTY
// REQUESTOR" for every request, and one line "deleted PROPERTY REQUESTOR" when a requestor it
// watches deletes a property; serves until it is killed or its mode makes it leave.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct OwnerOptions {
    std::string mode = "answer";
    std::string type = "UTF8_STRING";  // what wrong-type answers with
    std::string text;
    std::optional<std::string> cut_buffer;
};

using Answer = void (*)(Display *, const XSelectionRequestEvent &, const OwnerOptions &);
using Deleted = void (*)(Display *, const XPropertyEvent &, const OwnerOptions &);

struct Mode {
    const char *name;
    bool owns_selection;
    Answer answer;    // none: the request is never answered
    Deleted deleted;  // none: a deletion is only reported
};

void notify(Display *display, const XSelectionRequestEvent &request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
}

// Requestors of old name no property; the target then serves as the property.
Atom reply_property(const XSelectionRequestEvent &request) {
    return request.property != None ? request.property : request.target;
}

void store_and_notify(Display *display, const XSelectionRequestEvent &request, Atom type,
                      const std::string &bytes) {
    Atom property = reply_property(request);
    XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(bytes.data()),
                    static_cast<int>(bytes.size()));
    notify(display, request, property);
}

void refuse(Display *display, const XSelectionRequestEvent &request, const OwnerOptions &) {
    notify(display, request, None);
}

void answer_string(Display *display, const XSelectionRequestEvent &request,
                   const OwnerOptions &options) {
    if (request.target != XA_STRING) return refuse(display, request, options);
    store_and_notify(display, request, XA_STRING, options.text);
}

// Every character up to U+00FF has a byte of ISO 8859-1; anything beyond has none.
std::optional<std::string> latin1_of(const std::string &utf8) {
    std::string latin1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool two_byte_latin1 = (byte == 0xc2 || byte == 0xc3) && i + 1 < utf8.size() &&
                                     (static_cast<unsigned char>(utf8[i + 1]) & 0xc0) == 0x80;
        if (byte >= 0x80 && !two_byte_latin1) return std::nullopt;
        if (byte < 0x80) {
            latin1 += utf8[i];
        } else {
            latin1 += static_cast<char>(((byte & 0x1f) << 6) | (utf8[++i] & 0x3f));
        }
    }
    return latin1;
}

void answer_targets(Display *display, const XSelectionRequestEvent &request,
                    std::initializer_list<const char *> names) {
    std::vector<Atom> targets;
    for (const char *name : names) targets.push_back(XInternAtom(display, name, False));
    Atom property = reply_property(request);
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(targets.data()),
                    static_cast<int>(targets.size()));
    notify(display, request, property);
}

bool asks_for(Display *display, const XSelectionRequestEvent &request, const char *name) {
    return request.target == XInternAtom(display, name, False);
}

// As GTK and xterm answer: UTF8_STRING as it is, STRING in ISO 8859-1 while every character
// has a byte there.
void answer_toolkit(Display *display, const XSelectionRequestEvent &request,
                    const OwnerOptions &options) {
    const std::optional<std::string> latin1 = latin1_of(options.text);
    if (asks_for(display, request, "TARGETS")) {
        answer_targets(display, request, {"TARGETS", "UTF8_STRING", "STRING"});
    } else if (asks_for(display, request, "UTF8_STRING")) {
        store_and_notify(display, request, request.target, options.text);
    } else if (request.target == XA_STRING && latin1) {
        store_and_notify(display, request, XA_STRING, *latin1);
    } else {
        refuse(display, request, options);
    }
}

// As xclip answers: UTF8_STRING and nothing else.
void answer_utf8_only(Display *display, const XSelectionRequestEvent &request,
                      const OwnerOptions &options) {
    if (asks_for(display, request, "TARGETS")) {
        answer_targets(display, request, {"TARGETS", "UTF8_STRING"});
    } else if (asks_for(display, request, "UTF8_STRING")) {
        store_and_notify(display, request, request.target, options.text);
    } else {
        refuse(display, request, options);
    }
}

void answer_other_type(Display *display, const XSelectionRequestEvent &request,
                       const OwnerOptions &options) {
    store_and_notify(display, request, XInternAtom(display, options.type.c_str(), False),
                     options.text);
}

// Names the property in the notification but never stores it.
void answer_unwritten(Display *display, const XSelectionRequestEvent &request,
                      const OwnerOptions &) {
    notify(display, request, reply_property(request));
}

// The requestor's deletions of properties are then reported.
void watch_requestor(Display *display, const XSelectionRequestEvent &request) {
    XSelectInput(display, request.requestor, PropertyChangeMask);
}

// The text as items of 16 or 32 bits of the type asked for, one byte of it in each.
void answer_wide(Display *display, const XSelectionRequestEvent &request,
                 const OwnerOptions &options, int format) {
    watch_requestor(display, request);
    std::vector<long> longs(options.text.begin(), options.text.end());
    std::vector<short> shorts(options.text.begin(), options.text.end());
    const void *items = format == 32 ? static_cast<const void *>(longs.data()) : shorts.data();
    Atom property = reply_property(request);
    XChangeProperty(display, request.requestor, property, request.target, format, PropModeReplace,
                    static_cast<const unsigned char *>(items),
                    static_cast<int>(options.text.size()));
    notify(display, request, property);
}

void answer_format_16(Display *display, const XSelectionRequestEvent &request,
                      const OwnerOptions &options) {
    answer_wide(display, request, options, 16);
}

void answer_format_32(Display *display, const XSelectionRequestEvent &request,
                      const OwnerOptions &options) {
    answer_wide(display, request, options, 32);
}

// The start of an incremental transfer: type INCR, the size as one 32-bit item. The text
// follows as the first chunk once the requestor has deleted the property.
void answer_incr(Display *display, const XSelectionRequestEvent &request,
                 const OwnerOptions &options) {
    watch_requestor(display, request);
    long size = static_cast<long>(options.text.size());
    Atom property = reply_property(request);
    XChangeProperty(display, request.requestor, property, XInternAtom(display, "INCR", False), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&size), 1);
    notify(display, request, property);
}

void send_first_chunk(Display *display, const XPropertyEvent &deletion,
                      const OwnerOptions &options) {
    XChangeProperty(display, deletion.window, deletion.atom, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(options.text.data()),
                    static_cast<int>(options.text.size()));
}

// Gives up the selection by destroying its window, and leaves.
[[noreturn]] void vanish(Display *display, const XSelectionRequestEvent &request,
                         const OwnerOptions &) {
    XDestroyWindow(display, request.owner);
    XCloseDisplay(display);
    std::exit(EXIT_SUCCESS);
}

// Stores the text but leaves before it sends the notification.
void store_and_vanish(Display *display, const XSelectionRequestEvent &request,
                      const OwnerOptions &options) {
    XChangeProperty(display, request.requestor, reply_property(request), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(options.text.data()),
                    static_cast<int>(options.text.size()));
    vanish(display, request, options);
}

const Mode modes[] = {
    {"answer", true, answer_string, nullptr},
    {"toolkit", true, answer_toolkit, nullptr},
    {"utf8-only", true, answer_utf8_only, nullptr},
    {"refuse", true, refuse, nullptr},
    {"silent", true, nullptr, nullptr},
    {"wrong-type", true, answer_other_type, nullptr},
    {"unwritten", true, answer_unwritten, nullptr},
    {"none", false, nullptr, nullptr},
    {"format-16", true, answer_format_16, nullptr},
    {"format-32", true, answer_format_32, nullptr},
    {"incr", true, answer_incr, send_first_chunk},
    {"vanish", true, vanish, nullptr},
    {"store-and-vanish", true, store_and_vanish, nullptr},
};

const Mode *find_mode(const std::string &name) {
    for (const Mode &mode : modes) {
        if (name == mode.name) return &mode;
    }
    return nullptr;
}

std::optional<std::string> file_bytes(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool parse_option(const std::string &name, const char *value, OwnerOptions &options) {
    std::optional<std::string> bytes = value;
    if (name == "--file" || name == "--cut-buffer-file") bytes = file_bytes(value);
    if (!bytes) return false;
    if (name == "--mode") {
        options.mode = *bytes;
    } else if (name == "--type") {
        options.type = *bytes;
    } else if (name == "--text" || name == "--file") {
        options.text = *bytes;
    } else if (name == "--cut-buffer-text" || name == "--cut-buffer-file") {
        options.cut_buffer = *bytes;
    } else {
        return false;
    }
    return true;
}

std::optional<OwnerOptions> parse_options(int argc, char *argv[]) {
    OwnerOptions options;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc || !parse_option(argv[i], argv[i + 1], options)) return std::nullopt;
    }
    return options;
}

std::string atom_name(Display *display, Atom atom) {
    if (atom == None) return "None";
    char *name = XGetAtomName(display, atom);
    std::string result = name;
    XFree(name);
    return result;
}

void serve_request(Display *display, const Mode &mode, const XSelectionRequestEvent &request,
                   const OwnerOptions &options) {
    std::printf("request %s %s %lu\n", atom_name(display, request.target).c_str(),
                atom_name(display, request.property).c_str(), request.requestor);
    std::fflush(stdout);
    if (mode.answer) mode.answer(display, request, options);
}

void report_deletion(Display *display, const Mode &mode, const XPropertyEvent &change,
                     const OwnerOptions &options) {
    if (change.state != PropertyDelete) return;
    std::printf("deleted %s %lu\n", atom_name(display, change.atom).c_str(), change.window);
    std::fflush(stdout);
    if (mode.deleted) mode.deleted(display, change, options);
}

// A requestor may be gone before its answer or chunk is written: such requests simply fail.
int ignore_error(Display *, XErrorEvent *) {
    return 0;
}

[[noreturn]] void serve(Display *display, const Mode &mode, const OwnerOptions &options) {
    XSetErrorHandler(ignore_error);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            serve_request(display, mode, event.xselectionrequest, options);
        } else if (event.type == PropertyNotify) {
            report_deletion(display, mode, event.xproperty, options);
        }
        XFlush(display);
    }
}

}  // namespace

int main(int argc, char *argv[]) {
    std::optional<OwnerOptions> options = parse_options(argc, argv);
    const Mode *mode = options ? find_mode(options->mode) : nullptr;
    if (!mode) {
        std::fprintf(stderr,
                     "usage: %s [--mode MODE] [--type ATOM] [--text T | --file F]"
                     " [--cut-buffer-text T | --cut-buffer-file F]\nmodes:",
                     argv[0]);
        for (const Mode &known : modes) std::fprintf(stderr, " %s", known.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::perror("XOpenDisplay");
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    if (options->cut_buffer) {
        const std::string &cut_buffer = *options->cut_buffer;
        XStoreBytes(display, cut_buffer.data(), static_cast<int>(cut_buffer.size()));
    }
    if (mode->owns_selection) {
        XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
        if (XGetSelectionOwner(display, XA_PRIMARY) != window) {
            std::fprintf(stderr, "%s: cannot own PRIMARY\n", argv[0]);
            return 1;
        }
    }
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    serve(display, *mode, *options);
}
