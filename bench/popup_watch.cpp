// The watchers select the root's events before the command starts, so its first map is seen.
#include "popup_watch.h"

#include <X11/Xutil.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

// The clock's zero is arbitrary, so only differences count: a watcher subtracts started_ms from a
// later reading.
double now_ms() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    // 2 s and 500000 ns give 2000.5.
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

bool named_popup(Display *display, Window window) {
    char *name = nullptr;
    // A window without a name leaves null here, which must not reach strcmp.
    const bool named = XFetchName(display, window, &name) != 0 && name != nullptr &&
                       std::strcmp(name, popup_name) == 0;
    if (name != nullptr) XFree(name);
    return named;
}

bool maps_popup(Display *display, const XEvent &event) {
    // The type is tested first because xmap is valid only for a MapNotify; the name, a round trip
    // to the server, is fetched last.
    return event.type == MapNotify && event.xmap.override_redirect != False &&
           named_popup(display, event.xmap.window);
}

Display *open_watch_display(const char *program) {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) std::fprintf(stderr, "%s: cannot open the display\n", program);
    return display;
}

int watch_usage(const char *program) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", program);
    return 2;
}

bool start_command(Display *display, char **command, pid_t &child, double &started_ms) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // XSelectInput only queues its request; without this wait the command could map its window
    // before the server handles it.
    XSync(display, False);
    started_ms = now_ms();
    // posix_spawn does not search PATH, so command[0] must be a path.
    if (posix_spawn(&child, command[0], nullptr, nullptr, command, environ) == 0) return true;
    std::perror(command[0]);
    return false;
}

int start_watch(int argc, char **argv, WatchStart &start) {
    if (argc < 2) return watch_usage(argv[0]);
    start.display = open_watch_display(argv[0]);
    if (start.display == nullptr) return 1;
    // The null that ends argv also ends the command's arguments.
    if (!start_command(start.display, argv + 1, start.child, start.started_ms)) return 1;
    return -1;
}
