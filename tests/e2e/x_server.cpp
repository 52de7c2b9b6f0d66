// Starting a private Xvfb, learning its display number, and stopping it.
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

// Xvfb writes the display number and a newline to the descriptor once it listens.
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
            throw std::runtime_error("Xvfb gave no display number: " + read_file(log_path));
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
    throw std::runtime_error("Xvfb does not answer on " + display_name);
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

PrivateXServer::PrivateXServer(const std::string &log_path,
                               const std::vector<std::string> &extra_arguments) {
    StartStopLock lock;
    if (!lock.held()) throw std::runtime_error("cannot lock " QUILLPOP_XVFB_LOCK);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    SpawnSpec spec;
    spec.path = "/usr/bin/Xvfb";
    spec.argv = {"Xvfb",
                 "-displayfd",
                 std::to_string(fds[1]),
                 "-screen",
                 "0",
                 std::to_string(screen_width_px) + "x" + std::to_string(screen_height_px) + "x24",
                 "-nolisten",
                 "tcp",
                 "-noreset"};
    spec.argv.insert(spec.argv.end(), extra_arguments.begin(), extra_arguments.end());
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
