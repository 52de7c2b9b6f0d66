// quillpop_burst_watch COUNT COMMAND [ARGUMENT...]: starts the command COUNT times at once and
// prints how many override-redirect windows were mapped, the milliseconds until the last command
// ended, and how many ended with a status other than 0.
#include <X11/Xlib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "popup_watch.h"

namespace {

constexpr int give_up_ms = 120000;
constexpr int poll_ms = 5;

// Only the pop-ups are override-redirect on the benchmark's screen; their names are not read,
// since a window may be gone before the request would reach the server.
void take_events(Display *display, std::set<Window> &shown) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.override_redirect) {
            shown.insert(event.xmap.window);
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COUNT COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display *display = open_watch_display(argv[0]);
    if (display == nullptr) return 1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const int count = std::atoi(argv[1]);
    const double started_ms = now_ms();
    std::vector<pid_t> running;
    for (int i = 0; i < count; ++i) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
            std::perror(argv[2]);
            return 1;
        }
        running.push_back(child);
    }
    std::set<Window> shown;
    int failed = 0;
    double ended_ms = -1;
    while (!running.empty() && now_ms() - started_ms < give_up_ms) {
        take_events(display, shown);
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (waitpid(*it, &status, WNOHANG) != *it) {
                ++it;
                continue;
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
            ended_ms = now_ms() - started_ms;
            it = running.erase(it);
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, poll_ms);
    }
    take_events(display, shown);
    if (!running.empty()) {
        std::fprintf(stderr, "%s: %zu still running after %d ms\n", argv[0], running.size(),
                     give_up_ms);
        return 1;
    }
    std::printf("%zu %.1f %d\n", shown.size(), ended_ms, failed);
    return 0;
}
