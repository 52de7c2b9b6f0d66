// quillpop_draw_watch COMMAND [ARGUMENT...]: starts the command, waits until it ends by itself
// (quillpop's idle time-out) and prints, in milliseconds from its start, when the server mapped
// an override-redirect window named "Quillpop" and when it last drew into it (DAMAGE); then the
// command's CPU time in milliseconds and its peak resident memory in KiB.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

#include "popup_watch.h"

namespace {

constexpr int poll_ms = 100;

XErrorHandler default_error_handler = nullptr;

// An input-only window (the holder of the held fonts) cannot be watched for damage, and a window
// may be gone before its damage is asked for: neither is an error of the watch.
int ignore_unwatchable(Display *display, XErrorEvent *error) {
    if (error->error_code == BadMatch || error->error_code == BadWindow) return 0;
    return default_error_handler(display, error);
}

struct Watched {
    PopupMap popup;
    double last_drawn_ms = -1;
};

// Damage is watched from the creation of every top-level window, before it has a name or is
// made override-redirect, so that no drawing after its mapping is missed.
void take_event(Display *display, int damage_event, const XEvent &event, double started_ms,
                Watched &watched) {
    const double seen_ms = now_ms() - started_ms;
    if (event.type == CreateNotify) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
    } else if (maps_popup(display, event)) {
        watched.popup = {event.xmap.window, seen_ms};
    } else if (event.type == damage_event + XDamageNotify) {
        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
        if (damage.drawable == watched.popup.window) watched.last_drawn_ms = seen_ms;
    }
}

// Leaves an ended command to be reaped with its resource usage.
bool ended(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child;
}

bool watch(Display *display, int damage_event, pid_t child, double started_ms, Watched &watched) {
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            take_event(display, damage_event, event, started_ms, watched);
        }
        if (ended(child)) return watched.last_drawn_ms >= 0;
        if (now_ms() - started_ms > run_end_give_up_ms) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, poll_ms);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) return watch_usage(argv[0]);
    Display *display = XOpenDisplay(nullptr);
    int damage_event = 0;
    int damage_error = 0;
    int major = 1;
    int minor = 1;
    if (display == nullptr || XDamageQueryExtension(display, &damage_event, &damage_error) == 0 ||
        XDamageQueryVersion(display, &major, &minor) == 0) {
        std::fprintf(stderr, "%s: no display with the DAMAGE extension\n", argv[0]);
        return 1;
    }
    default_error_handler = XSetErrorHandler(ignore_unwatchable);
    pid_t child = 0;
    double started_ms = 0;
    if (!start_command(display, argv + 1, child, started_ms)) return 1;
    Watched watched;
    const bool seen = watch(display, damage_event, child, started_ms, watched);
    kill(child, SIGTERM);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    if (!seen) {
        std::fprintf(stderr, "%s: no pop-up drawn within %d ms\n", argv[0], run_end_give_up_ms);
        return 1;
    }
    const double cpu_ms =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.3f %.3f %.1f %ld\n", watched.popup.mapped_ms, watched.last_drawn_ms, cpu_ms,
                usage.ru_maxrss);
    return 0;
}
