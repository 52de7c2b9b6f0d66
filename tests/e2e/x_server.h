// A private X server for one test, Xvfb or Xorg with the dummy driver: started with -displayfd,
// stopped by its own pid.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "process.h"

constexpr int screen_width_px = 1280;
constexpr int screen_height_px = 1024;

// A server's program and arguments, argv[0] first; -displayfd and its descriptor follow it.
struct XServerCommand {
    std::string path;
    std::vector<std::string> argv;
};

// Xvfb with one screen of screen_width_px by screen_height_px, and the extra arguments.
XServerCommand xvfb_command(const std::vector<std::string> &extra_arguments);
// Xvfb with one screen of the given size, and the extra arguments.
XServerCommand xvfb_screen_command(int width, int height,
                                   const std::vector<std::string> &extra_arguments);
// Whether Xorg and its dummy video driver are installed.
bool dummy_xorg_installed();
// Xorg with the dummy video driver, whose screen RandR 1.5 can split into monitors; it needs no
// video hardware, console or privileges. Its configuration file and log go into folder.
XServerCommand dummy_xorg_command(const std::string &folder);

class PrivateXServer {
  public:
    // Throws when the server does not come up; log_path receives its standard error.
    PrivateXServer(const std::string &log_path, const XServerCommand &command);
    ~PrivateXServer();

    const std::string &display_name() const { return display_name_; }
    // Ends the server at once with SIGKILL, as a crash would, and removes the socket and lock
    // file that it leaves behind.
    void kill_now();

  private:
    std::unique_ptr<ChildProcess> process_;
    std::string display_name_;
};
