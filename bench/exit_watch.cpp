// quillpop_exit_watch COMMAND [ARGUMENT...]: starts the command, waits until it ends by itself
// (quillpop's idle time-out) and prints, in milliseconds from its start, when the server mapped
// an override-redirect window named "Quillpop", when that window went (unmapped or destroyed)
// and when the command ended.
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>

#include <cstdio>

#include "popup_watch.h"

namespace {

constexpr int poll_ms = 1;

struct Watched {
    PopupMap popup;
    double gone_ms = -1;
};

void take_event(Display *display, const XEvent &event, double started_ms, Watched &watched) {
    const double seen_ms = now_ms() - started_ms;
    if (watched.popup.window == None && maps_popup(display, event)) {
        watched.popup = {event.xmap.window, seen_ms};
    } else if ((event.type == UnmapNotify && event.xunmap.window == watched.popup.window) ||
               (event.type == DestroyNotify &&
                event.xdestroywindow.window == watched.popup.window)) {
        if (watched.gone_ms < 0) watched.gone_ms = seen_ms;
    }
}

// The command's end, on the same clock as the events; negative after the limit.
double watch(Display *display, pid_t child, double started_ms, Watched &watched) {
    double ended_ms = -1;
    while (now_ms() - started_ms < run_end_give_up_ms) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            take_event(display, event, started_ms, watched);
        }
        if (ended_ms < 0 && waitpid(child, nullptr, WNOHANG) == child) {
            ended_ms = now_ms() - started_ms;
        }
        // The window goes with the connection at the latest: its event may come after the end.
        if (ended_ms >= 0 && watched.gone_ms >= 0) return ended_ms;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, poll_ms);
    }
    return -1;
}

}  // namespace

int main(int argc, char **argv) {
    WatchStart start;
    const int failed = start_watch(argc, argv, start);
    if (failed >= 0) return failed;
    Watched watched;
    const double ended_ms = watch(start.display, start.child, start.started_ms, watched);
    if (ended_ms < 0 || watched.popup.mapped_ms < 0) {
        std::fprintf(stderr, "%s: no pop-up, or no end within %d ms\n", argv[0],
                     run_end_give_up_ms);
        return 1;
    }
    std::printf("%.3f %.3f %.3f\n", watched.popup.mapped_ms, watched.gone_ms, ended_ms);
    return 0;
}
