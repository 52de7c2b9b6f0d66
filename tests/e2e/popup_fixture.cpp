// Setting up and running the pieces of an end-to-end test.
#include "popup_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

// Counts the first try too, so SetUp starts at most three servers before it gives up.
constexpr int server_attempts = 3;

std::string fixture(const std::string &name) {
    // The macro has to expand to a string literal: the compiler joins it to "/" before name is
    // added.
    return QUILLPOP_FIXTURES_DIR "/" + name;
}

SpawnSpec quillpop_spec(const std::vector<std::string> &arguments,
                        const std::vector<std::string> &environment,
                        const std::string &stderr_path) {
    SpawnSpec spec;
    spec.path = QUILLPOP_BINARY;
    spec.argv = {"quillpop"};
    spec.argv.insert(spec.argv.end(), arguments.begin(), arguments.end());
    spec.environment = environment;
    // The sanitizer variables come on top of the caller's, because the child gets only the
    // environment listed here and would otherwise run without them.
    const std::vector<std::string> sanitizer = sanitizer_environment();
    spec.environment.insert(spec.environment.end(), sanitizer.begin(), sanitizer.end());
    spec.stderr_path = stderr_path;
    return spec;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::optional<int> run_quillpop_dict(const std::vector<std::string> &arguments,
                                     milliseconds limit) {
    SpawnSpec build;
    build.path = QUILLPOP_DICT_BINARY;
    build.argv = {"quillpop-dict"};
    build.argv.insert(build.argv.end(), arguments.begin(), arguments.end());
    build.environment = {"LC_ALL=C.UTF-8"};
    // The temporary ChildProcess lives until the end of this statement, so it still exists
    // throughout the wait.
    return ChildProcess(build).wait_for(limit);
}

std::string run_entries(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "run\tto move fast\n";
    return lines;
}

std::string without_last_character(std::string word) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For "é" (c3 a9)
    // the loop drops a9 and the line after it drops c3. In Latin-1 "é" is the one byte e9, which
    // the loop leaves for that last step. An empty word stays empty.
    while (!word.empty() && (static_cast<unsigned char>(word.back()) & 0xc0) == 0x80) {
        word.pop_back();
    }
    if (!word.empty()) word.pop_back();
    return word;
}

void PopupTest::TearDown() {
    if (owner_output_ >= 0) close(owner_output_);
    // The members are destroyed only after TearDown, so temp_ still holds the file with quillpop's
    // messages here.
    if (HasFailure() && quillpop_) {
        std::fprintf(stderr, "quillpop's standard error:\n%s\n", quillpop_stderr().c_str());
    }
}

// Now and then a fresh server takes one client and refuses the next while other servers start
// and stop beside it; another server then does.
void PopupTest::SetUp() {
    for (int attempt = 1;; ++attempt) {
        // This stands outside the try: an exception from starting the server itself ends SetUp at
        // once, and only a failed Observer leads to another attempt.
        server_ = std::make_unique<PrivateXServer>(temp_.file("server.log"), server_command());
        try {
            observer_ = std::make_unique<Observer>(server_->display_name());
            return;
        } catch (const std::exception &error) {
            std::string log = read_file(temp_.file("server.log"));
            // Stops the refused server before the next begins. Without this, make_unique would
            // construct the new server while the old one still existed, as the assignment destroys
            // the old one last.
            server_.reset();
            // The parentheses make the log a std::string operand first; two plain character
            // pointers could not be added.
            if (attempt == server_attempts) throw std::runtime_error(error.what() + (": " + log));
            std::fprintf(stderr, "%s; starting another server\n", error.what());
        }
    }
}

std::string PopupTest::write_temp(const std::string &name, const std::string &bytes) {
    std::string path = temp_.file(name);
    write_file(path, bytes);
    return path;
}

void PopupTest::start_owner(const std::vector<std::string> &arguments) {
    // A later owner of the same test is heard from afresh.
    if (owner_output_ >= 0) close(owner_output_);
    // If pipe2 fails below, the ASSERT leaves the function early, and TearDown must not close the
    // old descriptor number a second time.
    owner_output_ = -1;
    owner_text_.clear();
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    SpawnSpec spec;
    spec.path = QUILLPOP_SELECTION_OWNER;
    spec.argv = {"quillpop_selection_owner"};
    spec.argv.insert(spec.argv.end(), arguments.begin(), arguments.end());
    spec.environment = {"DISPLAY=" + server_->display_name()};
    spec.stderr_path = temp_.file("owner.stderr");
    spec.stdout_fd = fds[1];
    owner_ = std::make_unique<ChildProcess>(spec);
    // The parent has to give up its copy of the writing end, or reading would never reach end of
    // file after the owner exits.
    close(fds[1]);
    owner_output_ = fds[0];
    auto deadline = std::chrono::steady_clock::now() + popup_limit;
    while (owner_text_.find("ready\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        read_owner_output(milliseconds(50));
    }
    // Stricter than the loop above: "ready" must be the very first thing printed, so any output
    // before it fails the test too.
    ASSERT_EQ(owner_text_.rfind("ready\n", 0), 0u)
        << "the selection owner did not start: " << read_file(temp_.file("owner.stderr"));
}

// Appends what the owner has written, waiting at most limit for the first bytes.
void PopupTest::read_owner_output(milliseconds limit) {
    pollfd ready{owner_output_, POLLIN, 0};
    int wait_ms = static_cast<int>(limit.count());
    // Only the first poll waits. After a successful read wait_ms is 0, so the loop drains what is
    // already there and returns. At end of file poll keeps reporting the descriptor, and it is the
    // read of 0 bytes that ends the loop.
    while (poll(&ready, 1, wait_ms) > 0) {
        char bytes[256];
        ssize_t n = read(owner_output_, bytes, sizeof bytes);
        if (n <= 0) return;
        owner_text_.append(bytes, static_cast<size_t>(n));
        wait_ms = 0;
    }
}

// The text is split anew in each round, so the result covers everything since start_owner, not
// since the last call, and count is a total. At the deadline it returns what there is, possibly
// fewer than count lines; the caller has to check.
std::vector<std::string> PopupTest::wait_for_owner_requests(milliseconds limit, size_t count) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::string> lines;
    do {
        read_owner_output(milliseconds(50));
        lines.clear();
        std::istringstream in(owner_text_);
        for (std::string line; std::getline(in, line);) {
            if (line != "ready") lines.push_back(line);
        }
    } while (lines.size() < count && std::chrono::steady_clock::now() < deadline);
    return lines;
}

// The observer's connection could not be closed once the server is gone.
void PopupTest::kill_server() {
    observer_.reset();
    server_->kill_now();
}

void PopupTest::start_quillpop(const std::vector<std::string> &arguments, const std::string &locale,
                               const std::vector<std::string> &extra_environment) {
    std::vector<std::string> environment = {"DISPLAY=" + server_->display_name(),
                                            "LC_ALL=" + locale, "HOME=" + temp_.file(""),
                                            "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), extra_environment.begin(), extra_environment.end());
    // Taken before the spawn, so quillpop_seconds includes the program's start-up.
    quillpop_started_ = std::chrono::steady_clock::now();
    quillpop_ = std::make_unique<ChildProcess>(
        quillpop_spec(arguments, environment, temp_.file("quillpop.stderr")));
}

Window PopupTest::show(const std::vector<std::string> &owner,
                       const std::vector<std::string> &arguments, const std::string &locale,
                       const std::vector<std::string> &environment) {
    if (!owner.empty()) start_owner(owner);
    // A failed ASSERT in start_owner returns only from that function. Without this check quillpop
    // would run with no owner ready.
    if (HasFatalFailure()) return None;
    start_quillpop(arguments, locale, environment);
    return wait_for_popup();
}

void PopupTest::expect_red_on_each_line(const Picture &picture, int lines) {
    for (int line = 0; line < lines; ++line) {
        EXPECT_GT(picture.count(observer_->palette().headword, line_top(line), line_bottom(line)),
                  0)
            << "headword of line " << line;
    }
}

// The last red column must lie between the ends of the shortened and the full word. If "run" were
// 18 pixels wide and "ru" 12, the ends would be 30 and 24, so 25 to 29 pass. A line without red
// gives -1 and fails the second check. The locale must be the one quillpop ran in, since the
// widths depend on it.
void PopupTest::expect_headword_on_each_line(const Picture &picture, const std::string &locale,
                                             const std::string &word, int lines) {
    const int word_end = headword_x_px + observer_->text_width(locale, word);
    const int shorter_end =
        headword_x_px + observer_->text_width(locale, without_last_character(word));
    for (int line = 0; line < lines; ++line) {
        const int red_end =
            picture.rightmost(observer_->palette().headword, line_top(line), line_bottom(line));
        EXPECT_LT(red_end, word_end) << line;
        EXPECT_GT(red_end, shorter_end) << line;
    }
}

void PopupTest::expect_one_found_line(Window window) {
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_EQ(picture.height, popup_height_px(1));
    EXPECT_GT(picture.count(observer_->palette().headword), 0);
    EXPECT_EQ(wait_quillpop(), 0);
}

Window PopupTest::show_run_entries(int count, int pointer_x, int pointer_y) {
    // The pointer moves before quillpop starts, because the window is placed by where the pointer
    // is then.
    observer_->warp_pointer(pointer_x, pointer_y);
    return show({"--text", "run"}, {"-d", write_temp("run.dict", run_entries(count))});
}

void PopupTest::leave_for_the_left(Window window, const WindowFacts &facts, int pointer_y) {
    // The picture is thrown away; the call is made for its wait until the window is drawn. Moving
    // the pointer earlier would let that first Expose place the window by the new position.
    observer_->settled_picture(window, popup_height_px(1));
    // One pixel left of the window's outer edge, so facts.x must be above 0 for such a column to
    // exist on the screen.
    observer_->warp_pointer(facts.x - 1, pointer_y);
}

std::optional<int> PopupTest::wait_quillpop(milliseconds limit) {
    // Needs an earlier start_quillpop, as quillpop_ is null until then; tests therefore check the
    // window from show before they wait.
    return quillpop_->wait_for(limit);
}
