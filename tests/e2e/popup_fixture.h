// The end-to-end fixture: a private X server with an observer on it, a temporary directory, and
// the runs of quillpop and of the selection owner, all ended by their pids when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "observer.h"
#include "process.h"
#include "x_server.h"

// quillpop derives its window from the screen: half its width, a tenth of its height, and it
// keeps a twentieth of each between the pointer and the window.
constexpr int max_width_px = screen_width_px / 2;
constexpr int base_height_px = screen_height_px / 10;
constexpr int offset_x_px = screen_width_px / 20;
constexpr int offset_y_px = screen_height_px / 20;

// The pop-up's fixed layout: text at x 12, further lines of an entry at x 42, 10 + 14 n pixels
// high for n lines, and 24 wider than a text without headword.
constexpr int headword_x_px = 12;
constexpr int continuation_x_px = 42;
constexpr int right_margin_px = 12;
constexpr int fitted_padding_px = 24;
constexpr int popup_height_px(int lines) {
    return 10 + 14 * lines;
}

constexpr milliseconds popup_limit{5000};
constexpr milliseconds exit_limit{12000};
constexpr char no_word_message[] = "There is no word / a wrong word in the cut buffer";
constexpr char usage_line[] = "Usage: quillpop [-hv] [-d dictionary_file]\n";

// Polls condition every 50 ms until it holds or limit has passed; whether it held.
template <typename Condition>
bool wait_until(Condition condition, milliseconds limit = popup_limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(milliseconds(50));
    }
    return true;
}

// A fixture dictionary of tests/fixtures.
std::string fixture(const std::string &name);
// quillpop's spawn spec: argv[0] "quillpop", only the given environment.
SpawnSpec quillpop_spec(const std::vector<std::string> &arguments,
                        const std::vector<std::string> &environment,
                        const std::string &stderr_path);
double seconds_since(std::chrono::steady_clock::time_point start);
// Runs the built quillpop-dict in LC_ALL=C.UTF-8; its status, or none if it outlasts limit.
std::optional<int> run_quillpop_dict(const std::vector<std::string> &arguments, milliseconds limit);
// A dictionary of count lines "run\tto move fast": as many one-line entries of "run".
std::string run_entries(int count);
// The bytes of word without its last character, in UTF-8 or in a single-byte encoding.
std::string without_last_character(std::string word);

class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::vector<std::string> server_arguments() const { return {}; }
    virtual XServerCommand server_command() const { return xvfb_command(server_arguments()); }

    std::string write_temp(const std::string &name, const std::string &bytes);
    // Starts the selection owner and waits until it is ready; what an earlier one printed is
    // forgotten.
    void start_owner(const std::vector<std::string> &arguments);
    // The "request TARGET PROPERTY REQUESTOR" and "deleted PROPERTY REQUESTOR" lines the owner
    // has printed, once there are at least count of them.
    std::vector<std::string> wait_for_owner_requests(milliseconds limit = popup_limit,
                                                     size_t count = 1);
    // Closes the observer, then kills the X server by its pid.
    void kill_server();

    // Runs quillpop with DISPLAY set, LC_ALL=locale, and the extra environment.
    void start_quillpop(const std::vector<std::string> &arguments, const std::string &locale = "C",
                        const std::vector<std::string> &extra_environment = {});
    std::optional<int> wait_quillpop(milliseconds limit = exit_limit);
    std::string quillpop_stderr() const { return read_file(temp_.file("quillpop.stderr")); }
    double quillpop_seconds() const { return seconds_since(quillpop_started_); }
    Window wait_for_popup() { return observer_->wait_for_mapped_popup(popup_limit); }
    // Starts the selection owner with its arguments (none: no owner), then quillpop; returns
    // the pop-up, or None.
    Window show(const std::vector<std::string> &owner,
                const std::vector<std::string> &arguments = {"-d", fixture("words.dict")},
                const std::string &locale = "C", const std::vector<std::string> &environment = {});
    // Each of the first lines of the picture has red in it.
    void expect_red_on_each_line(const Picture &picture, int lines);
    // Each of the first lines of the picture begins with word in red, drawn to its last
    // character and no further.
    void expect_headword_on_each_line(const Picture &picture, const std::string &locale,
                                      const std::string &word, int lines);
    // The pop-up shows one dictionary line of one line, headword in red, and the run ends well.
    void expect_one_found_line(Window window);
    // Shows count entries of "run" with the pointer at x, y; the pop-up, or None.
    Window show_run_entries(int count, int pointer_x, int pointer_y);
    // A pop-up over the pointer stays until the pointer leaves it: it leaves for the left, once
    // the pop-up is drawn, and so placed anew at the Expose that its mapping brought.
    void leave_for_the_left(Window window, const WindowFacts &facts, int pointer_y);

    TempDir temp_;
    std::unique_ptr<PrivateXServer> server_;
    std::unique_ptr<Observer> observer_;
    std::unique_ptr<ChildProcess> owner_;
    std::unique_ptr<ChildProcess> quillpop_;
    std::chrono::steady_clock::time_point quillpop_started_;

  private:
    void read_owner_output(milliseconds limit);

    int owner_output_ = -1;
    std::string owner_text_;
};
