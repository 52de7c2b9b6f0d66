// What the watchers share: their clock, how they know the pop-up, and how they start the
// command so that no window it makes is missed.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

constexpr char popup_name[] = "Quillpop";
// How long the watchers of a command that ends by itself (quillpop's idle time-out) wait.
constexpr int run_end_give_up_ms = 60000;

// Milliseconds on the monotonic clock.
double now_ms();
// True for a window whose name is the pop-up's.
bool named_popup(Display *display, Window window);
// True for the mapping of an override-redirect window named as the pop-up.
bool maps_popup(Display *display, const XEvent &event);

// The pop-up's window once mapped, and when, in milliseconds from the command's start.
struct PopupMap {
    Window window = None;
    double mapped_ms = -1;
};
// The display of DISPLAY, or none after saying that it cannot be opened.
Display *open_watch_display(const char *program);
// The usage line; returns the status for a wrong call.
int watch_usage(const char *program);
// Selects the root window's structure events, then spawns command[0] with its arguments; false
// after saying why it could not. started_ms is taken just before the spawn.
bool start_command(Display *display, char **command, pid_t &child, double &started_ms);

struct WatchStart {
    Display *display = nullptr;
    pid_t child = 0;
    double started_ms = 0;
};
// The start of a watcher called as PROGRAM COMMAND [ARGUMENT...]: the usage line, the display and
// the command. The exit status of a start that failed, or -1 once the command runs.
int start_watch(int argc, char **argv, WatchStart &start);
