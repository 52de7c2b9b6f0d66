// quillpop_startup_watch COMMAND [ARGUMENT...]: starts the command and prints the milliseconds
// from its start to the server's mapping of an override-redirect window named "Quillpop", as a
// client on the root window sees it; then ends the command it started.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

#include "popup_watch.h"

namespace {

constexpr int give_up_ms = 10000;

// Milliseconds from the start to the pop-up's mapping; negative when it never came.
double wait_for_popup(Display *display, double started_ms) {
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double seen_ms = now_ms();
            if (maps_popup(display, event)) return seen_ms - started_ms;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        const int left_ms = give_up_ms - static_cast<int>(now_ms() - started_ms);
        if (left_ms <= 0 || poll(&connection, 1, left_ms) <= 0) return -1;
    }
}

}  // namespace

int main(int argc, char **argv) {
    WatchStart start;
    const int failed = start_watch(argc, argv, start);
    if (failed >= 0) return failed;
    const double elapsed_ms = wait_for_popup(start.display, start.started_ms);
    kill(start.child, SIGTERM);
    waitpid(start.child, nullptr, 0);
    if (elapsed_ms < 0) {
        std::fprintf(stderr, "%s: no pop-up within %d ms\n", argv[0], give_up_ms);
        return 1;
    }
    std::printf("%.3f\n", elapsed_ms);
    return 0;
}
