// quillpop_selection_owner: owns PRIMARY for the end-to-end tests and answers requests for it
// in one of several ways; can also fill cut buffer 0.
//
// quillpop_selection_owner [--mode answer|refuse|silent|wrong-type|unwritten|none] [--type ATOM]
//                          [--text T | --file F] [--cut-buffer-text T | --cut-buffer-file F]
//
// Prints "ready" once it owns the selection and the cut buffer is set, then one line
// "request TARGET PROPERTY REQUESTOR" for every request, and serves until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct OwnerOptions {
    std::string mode = "answer";
    std::string type = "UTF8_STRING";  // what wrong-type answers with
    std::string text;
    std::optional<std::string> cut_buffer;
};

using Answer = void (*)(Display *, const XSelectionRequestEvent &, const OwnerOptions &);

struct Mode {
    const char *name;
    bool owns_selection;
    Answer answer;  // none: the request is never answered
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

const Mode modes[] = {
    {"answer", true, answer_string},
    {"refuse", true, refuse},
    {"silent", true, nullptr},
    {"wrong-type", true, answer_other_type},
    {"unwritten", true, answer_unwritten},
    {"none", false, nullptr},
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

[[noreturn]] void serve(Display *display, const Mode &mode, const OwnerOptions &options) {
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        std::printf("request %s %s %lu\n", atom_name(display, request.target).c_str(),
                    atom_name(display, request.property).c_str(), request.requestor);
        std::fflush(stdout);
        if (mode.answer) mode.answer(display, request, options);
        XFlush(display);
    }
}

}  // namespace

int main(int argc, char *argv[]) {
    std::optional<OwnerOptions> options = parse_options(argc, argv);
    const Mode *mode = options ? find_mode(options->mode) : nullptr;
    if (!mode) {
        std::fprintf(
            stderr,
            "usage: %s [--mode answer|refuse|silent|wrong-type|unwritten|none] [--type ATOM]"
            " [--text T | --file F] [--cut-buffer-text T | --cut-buffer-file F]\n",
            argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::perror("XOpenDisplay");
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    if (options->cut_buffer) {
        XStoreBytes(display, options->cut_buffer->data(),
                    static_cast<int>(options->cut_buffer->size()));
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
