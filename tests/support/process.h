// Child processes of the tests: spawned from an argument vector with a chosen environment, waited
// for with a time limit, and ended only by their own pid.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct SpawnSpec {
    std::string path;
    std::vector<std::string> argv;         // argv[0] included
    std::vector<std::string> environment;  // NAME=value; nothing else is inherited
    std::string stderr_path;               // empty: /dev/null
    int stdout_fd = -1;                    // -1: /dev/null
    std::vector<int> kept_fds;             // stay open in the child under the same number
    std::string working_directory;         // empty: the test's own
};

class ChildProcess {
  public:
    explicit ChildProcess(const SpawnSpec &spec);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return pid_; }
    // The exit status (128 + signal number after a signal), or none while it still runs.
    std::optional<int> wait_for(std::chrono::milliseconds limit);
    // SIGTERM, then SIGKILL if it has not ended within a few seconds; returns the status.
    int stop();

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The sanitizers' options of this run, passed on to a child that inherits nothing else, so that
// a sanitized build reports with the options the hardened run chose.
std::vector<std::string> sanitizer_environment();
