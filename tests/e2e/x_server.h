// A private Xvfb for one test: started with -displayfd, stopped by its own pid.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "process.h"

constexpr int screen_width_px = 1280;
constexpr int screen_height_px = 1024;

class PrivateXServer {
  public:
    // Throws when the server does not come up; log_path receives its standard error.
    PrivateXServer(const std::string &log_path, const std::vector<std::string> &extra_arguments);
    ~PrivateXServer();

    const std::string &display_name() const { return display_name_; }
    // Ends the server at once with SIGKILL, as a crash would, and removes the socket and lock
    // file that it leaves behind.
    void kill_now();

  private:
    std::unique_ptr<ChildProcess> process_;
    std::string display_name_;
};
