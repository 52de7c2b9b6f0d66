// Starting a private X server, learning its display number, and stopping it.
#include "x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "files.h"

namespace {

constexpr int start_limit_ms = 20000;
constexpr std::chrono::milliseconds retry_interval{20};
constexpr char xorg_path[] = "/usr/lib/xorg/Xorg";
constexpr char dummy_driver_path[] = "/usr/lib/xorg/modules/drivers/dummy_drv.so";
// A dummy screen that RandR can make up to 2560 pixels a side; the tests set its size and
// monitors. No input devices: the core pointer is enough to warp.
constexpr char dummy_xorg_config[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 25600
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 2560
  EndSubSection
EndSection
)";

// The server writes the display number and a newline to the descriptor once it listens.
std::string read_display_number(int fd, const std::string &log_path) {
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_limit_ms);
    while (number.empty() || number.back() != '\n') {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        char byte = 0;
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 ||
            read(fd, &byte, 1) != 1) {
            throw std::runtime_error("the X server gave no display number: " + read_file(log_path));
        }
        number += byte;
    }
    number.pop_back();
    return number;
}

void wait_until_answering(const std::string &display_name) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_limit_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Display *display = XOpenDisplay(display_name.c_str())) {
            XCloseDisplay(display);
            return;
        }
        std::this_thread::sleep_for(retry_interval);
    }
    throw std::runtime_error("the X server does not answer on " + display_name);
}

// A server that stops unlinks the socket paths of its display number, which a server that
// starts at the same moment may just have taken over: tests running side by side start and
// stop their servers one at a time. The lock file is the build tree's, which the tests of one
// run share, so that whoever ran the tests before leaves nothing in the way.
class StartStopLock {
  public:
    StartStopLock() : fd_(open(QUILLPOP_XVFB_LOCK, O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~StartStopLock() {
        if (fd_ >= 0) close(fd_);
    }
    bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

}  // namespace

XServerCommand xvfb_command(const std::vector<std::string> &extra_arguments) {
    return xvfb_screen_command(screen_width_px, screen_height_px, extra_arguments);
}

XServerCommand xvfb_screen_command(int width, int height,
                                   const std::vector<std::string> &extra_arguments) {
    XServerCommand command{
        "/usr/bin/Xvfb",
        {"Xvfb", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
         "-nolisten", "tcp", "-noreset"}};
    command.argv.insert(command.argv.end(), extra_arguments.begin(), extra_arguments.end());
    return command;
}

bool dummy_xorg_installed() {
    return access(xorg_path, X_OK) == 0 && access(dummy_driver_path, R_OK) == 0;
}

// The server binary itself, not the /usr/bin/Xorg wrapper: a set-uid wrapper would refuse a
// user away from the console and take a configuration file only from /etc/X11. Without the
// console (-sharevts -novtswitch) and without input devices the server needs no privileges.
// -noreset: a reset would forget the monitors that the test sets.
XServerCommand dummy_xorg_command(const std::string &folder) {
    const std::string config = folder + "/xorg.conf";
    write_file(config, dummy_xorg_config);
    return {xorg_path,
            {"Xorg", "-config", config, "-logfile", folder + "/xorg.log", "-nolisten", "tcp",
             "-noreset", "-sharevts", "-novtswitch"}};
}

PrivateXServer::PrivateXServer(const std::string &log_path, const XServerCommand &command) {
    StartStopLock lock;
    if (!lock.held()) throw std::runtime_error("cannot lock " QUILLPOP_XVFB_LOCK);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    SpawnSpec spec;
    spec.path = command.path;
    spec.argv = command.argv;
    spec.argv.insert(spec.argv.begin() + 1, {"-displayfd", std::to_string(fds[1])});
    spec.environment = {"PATH=/usr/bin:/bin"};
    spec.stderr_path = log_path;
    spec.kept_fds = {fds[1]};
    // A member that is already built is destroyed, and so stopped, when a later step throws.
    try {
        process_ = std::make_unique<ChildProcess>(spec);
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    std::string number;
    try {
        number = read_display_number(fds[0], log_path);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    display_name_ = ":" + number;
    wait_until_answering(display_name_);
}

// A killed server unlinks nothing, so the kill needs no lock; the files it leaves are removed
// under the lock, and only while its lock file still names it: a server that starts meanwhile
// may have taken the display number over.
void PrivateXServer::kill_now() {
    pid_t pid = process_->pid();
    kill(pid, SIGKILL);
    process_->wait_for(std::chrono::milliseconds(start_limit_ms));
    StartStopLock lock;
    std::string number = display_name_.substr(1);
    std::string lock_file = "/tmp/.X" + number + "-lock";
    if (std::strtol(read_file(lock_file).c_str(), nullptr, 10) != pid) return;
    unlink(("/tmp/.X11-unix/X" + number).c_str());
    unlink(lock_file.c_str());
}

PrivateXServer::~PrivateXServer() {
    StartStopLock lock;
    process_.reset();
}
