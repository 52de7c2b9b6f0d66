// Spawning, waiting for and stopping the child processes of the tests.
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::chrono::milliseconds poll_interval{10};
constexpr std::chrono::milliseconds stop_grace{5000};

// The result only borrows the buffers of the strings, which must outlive it unchanged. The closing
// null pointer is how posix_spawn finds the end of the list.
std::vector<char *> c_strings(const std::vector<std::string> &strings) {
    std::vector<char *> result;
    result.reserve(strings.size() + 1);
    for (const std::string &s : strings) result.push_back(const_cast<char *>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

int decode_status(int raw) {
    // An exit with 3 gives 3, and death by SIGKILL (9) gives 137.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

void add_output(posix_spawn_file_actions_t &actions, int target, const std::string &path) {
    const char *file = path.empty() ? "/dev/null" : path.c_str();
    posix_spawn_file_actions_addopen(&actions, target, file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

}  // namespace

ChildProcess::ChildProcess(const SpawnSpec &spec) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (spec.stdout_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, spec.stdout_fd, 1);
    } else {
        add_output(actions, 1, "");
    }
    add_output(actions, 2, spec.stderr_path);
    // dup2 onto itself clears close-on-exec, so the descriptor survives the exec.
    for (int fd : spec.kept_fds) posix_spawn_file_actions_adddup2(&actions, fd, fd);
    // The file actions run in the order they were added, so a relative stderr_path is still opened
    // from the test's own folder.
    if (!spec.working_directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, spec.working_directory.c_str());
    }
    std::vector<char *> argv = c_strings(spec.argv);
    std::vector<char *> envp = c_strings(spec.environment);
    int error = posix_spawn(&pid_, spec.path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno. A throw here skips the
    // destructor, so stop() never sees a pid that was not spawned.
    if (error != 0) throw std::runtime_error("cannot spawn " + spec.path);
}

ChildProcess::~ChildProcess() {
    // A set status_ means that the child was reaped and its pid may belong to another process by
    // now, so it must not be signalled.
    if (!status_) stop();
}

std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int raw = 0;
        // WNOHANG returns 0 while the child runs. The deadline is looked at only after this call,
        // so a limit of zero still asks once. After a success the loop is never entered again,
        // because a child can be reaped only once.
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            status_ = decode_status(raw);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(poll_interval);
        }
    }
    return status_;
}

int ChildProcess::stop() {
    if (status_) return *status_;
    kill(pid_, SIGTERM);
    // wait_for stores the status itself when the child ends in time. Otherwise SIGKILL, which
    // cannot be caught, lets the wait below block without a limit.
    if (!wait_for(stop_grace)) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = decode_status(raw);
    }
    return *status_;
}

std::vector<std::string> sanitizer_environment() {
    std::vector<std::string> environment;
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        // An unset variable is left out, while one set to nothing is passed on as "NAME=".
        if (const char *value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    return environment;
}
