// quillpop_startup_watch COMMAND [ARGUMENT...]: starts the command and prints the milliseconds
// from its start to the server's mapping of an override-redirect window named "Quillpop", as a
// client on the root window sees it; then ends the command it started.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr char popup_name[] = "Quillpop";
constexpr int give_up_ms = 10000;

double now_ms() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

bool is_popup(Display *display, const XMapEvent &map) {
    if (map.override_redirect == False) return false;
    char *name = nullptr;
    const bool named = XFetchName(display, map.window, &name) != 0 && name != nullptr &&
                       std::strcmp(name, popup_name) == 0;
    if (name != nullptr) XFree(name);
    return named;
}

// Milliseconds from the start to the pop-up's mapping; negative when it never came.
double wait_for_popup(Display *display, double started_ms) {
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            const double seen_ms = now_ms();
            if (is_popup(display, event.xmap)) return seen_ms - started_ms;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        const int left_ms = give_up_ms - static_cast<int>(now_ms() - started_ms);
        if (left_ms <= 0 || poll(&connection, 1, left_ms) <= 0) return -1;
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    pid_t child = 0;
    const double started_ms = now_ms();
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const double elapsed_ms = wait_for_popup(display, started_ms);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (elapsed_ms < 0) {
        std::fprintf(stderr, "%s: no pop-up within %d ms\n", argv[0], give_up_ms);
        return 1;
    }
    std::printf("%.3f\n", elapsed_ms);
    return 0;
}
