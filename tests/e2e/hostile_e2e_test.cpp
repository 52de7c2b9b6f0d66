// Hostile peers and bad files: selection owners that answer oddly or vanish, an X server that
// dies, dictionaries that are no proper dictionaries, and a run that must leave no trace.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <random>

#include "popup_fixture.h"

namespace {

constexpr double earliest_timeout_s = 2.5, latest_timeout_s = 6.0;
constexpr double lost_server_limit_s = 2.0;
constexpr milliseconds past_timeout{4000};
constexpr int outside_x = 640, outside_y = 700;  // below where the pop-up appears

std::string owner_line(const std::string &kind, const std::string &rest, Window window) {
    return kind + " " + rest + " " + std::to_string(window);
}

// Owners whose answer to UTF8_STRING holds no text of 8-bit items: the cut buffer's "quill" is
// shown, and the property is deleted all the same. No STRING request follows: the owner did
// answer.
struct OddAnswerCase {
    const char *name;
    const char *mode;
};

void PrintTo(const OddAnswerCase &c, std::ostream *out) {
    *out << c.name;
}

const OddAnswerCase odd_answer_cases[] = {
    {"IncrementalTransfer", "incr"},
    {"TextOf32BitItems", "format-32"},
    {"TextOf16BitItems", "format-16"},
};

class OddAnswer : public PopupTest, public ::testing::WithParamInterface<OddAnswerCase> {};

TEST_P(OddAnswer, FallsBackToCutBufferAndDeletesTheProperty) {
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", GetParam().mode, "--text", "study", "--cut-buffer-text", "quill"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_EQ(picture.height, popup_height_px(3));
    expect_red_on_each_line(picture, 3);
    EXPECT_EQ(wait_for_owner_requests(popup_limit, 2),
              (std::vector<std::string>{owner_line("request", "UTF8_STRING cut_buffer", window),
                                        owner_line("deleted", "cut_buffer", window)}));
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OddAnswer, ::testing::ValuesIn(odd_answer_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Owners that leave with the request unanswered: no SelectionNotify ever comes, so nothing is
// shown, not even the cut buffer, and the idle time-out ends the run.
struct VanishingOwnerCase {
    const char *name;
    const char *mode;
    bool property_left;  // the owner stored its answer before it left
};

void PrintTo(const VanishingOwnerCase &c, std::ostream *out) {
    *out << c.name;
}

const VanishingOwnerCase vanishing_owner_cases[] = {
    {"DestroysItsWindowAndLeaves", "vanish", false},
    {"StoresTheAnswerThenLeavesWithoutNotifying", "store-and-vanish", true},
};

class VanishingOwner : public PopupTest,
                       public ::testing::WithParamInterface<VanishingOwnerCase> {};

TEST_P(VanishingOwner, RunEndsUnseenAtTheTimeout) {
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", GetParam().mode, "--text", "study", "--cut-buffer-text", "quill"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = observer_->wait_for_named_popup(popup_limit);
    ASSERT_NE(window, static_cast<Window>(None));
    EXPECT_EQ(wait_for_owner_requests(),
              std::vector<std::string>{owner_line("request", "UTF8_STRING cut_buffer", window)});
    EXPECT_EQ(owner_->wait_for(popup_limit), 0);
    EXPECT_EQ(observer_->primary_owner(), static_cast<Window>(None));
    EXPECT_EQ(observer_->has_property(window, "cut_buffer"), GetParam().property_left);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_GE(quillpop_seconds(), earliest_timeout_s);
    EXPECT_LE(quillpop_seconds(), latest_timeout_s);
    EXPECT_TRUE(observer_->maps().empty());
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, VanishingOwner, ::testing::ValuesIn(vanishing_owner_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Without a handler of its own the program leaves a lost connection to Xlib, which reports it
// and ends the process with status 1.
class ServerKilled : public PopupTest {
  protected:
    void expect_end_through_xlib() {
        const std::string display = server_->display_name();
        kill_server();
        auto killed = std::chrono::steady_clock::now();
        EXPECT_EQ(wait_quillpop(), 1);
        EXPECT_LE(seconds_since(killed), lost_server_limit_s);
        std::string text = quillpop_stderr();
        bool broken = text.find("X connection to " + display + " broken") != std::string::npos;
        bool fatal = text.find("XIO:  fatal IO error") != std::string::npos &&
                     text.find("\"" + display + "\"") != std::string::npos;
        EXPECT_TRUE(broken || fatal) << text;
    }
};

TEST_F(ServerKilled, WhileThePointerHoldsThePopupTheRunEnds) {
    observer_->warp_pointer(outside_x, outside_y);
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    ASSERT_GT(observer_->settled_picture(window).width, 0);
    WindowFacts facts = observer_->facts(window);
    observer_->warp_pointer(facts.x + 20, facts.y + facts.height / 2);
    // With the pointer inside there is no time-out: only the lost connection can end the run.
    ASSERT_FALSE(wait_quillpop(past_timeout));
    expect_end_through_xlib();
}

TEST_F(ServerKilled, WhileTheSelectionIsAwaitedTheRunEnds) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "silent"}));
    start_quillpop({"-d", fixture("words.dict")});
    ASSERT_NE(observer_->wait_for_named_popup(popup_limit), static_cast<Window>(None));
    ASSERT_EQ(wait_for_owner_requests().size(), 1u);
    ASSERT_FALSE(wait_quillpop(milliseconds(0)));
    expect_end_through_xlib();
}

// A display number with no server: no socket and no lock file for it.
std::string unused_display() {
    for (int number = 4000;; ++number) {
        std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

TEST(MissingDisplay, DisplayWithoutServerIsReportedWithStatusOne) {
    TempDir temp;
    for (const std::string &display : {unused_display(), std::string("not-a-display-name")}) {
        ChildProcess process(quillpop_spec({"-d", fixture("words.dict")},
                                           {"DISPLAY=" + display, "LC_ALL=C", "PATH=/usr/bin:/bin"},
                                           temp.file("stderr")));
        EXPECT_EQ(process.wait_for(exit_limit), 1) << display;
        std::string text = read_file(temp.file("stderr"));
        EXPECT_EQ(text.rfind("XOpenDisplay: ", 0), 0u) << display << ": " << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << display << ": " << text;
    }
}

// Dictionaries that no line of the word can come from.
enum class BadFile { empty, random_bytes };

struct NoLineCase {
    const char *name;
    BadFile file;
};

void PrintTo(const NoLineCase &c, std::ostream *out) {
    *out << c.name;
}

const NoLineCase no_line_cases[] = {
    {"EmptyFile", BadFile::empty},
    {"RandomBytes", BadFile::random_bytes},
};

constexpr size_t random_dictionary_bytes = size_t{64} * 1024;
constexpr unsigned random_seed = 20240607;
constexpr size_t kept_line_bytes = 8191;
constexpr size_t long_line_bytes = 1 << 20;

std::string random_bytes(size_t n) {
    std::mt19937 generator(random_seed);
    std::string bytes;
    while (bytes.size() < n) bytes += static_cast<char>(generator() & 0xff);
    return bytes;
}

class HostileDictionary : public PopupTest {
  protected:
    int width(const std::string &text) { return observer_->text_width("C", text); }

    // The body of line `line` ends within the last character of `text`, the whole line drawn.
    void expect_line_ends_with(const Picture &picture, int line, const std::string &text) {
        int right = picture.rightmost(observer_->palette().body, line_top(line), line_bottom(line));
        EXPECT_LT(right, headword_x_px + width(text)) << line;
        EXPECT_GT(right, headword_x_px + width(text.substr(0, text.size() - 1))) << line;
    }

    void expect_not_found(const Picture &picture, const std::string &word,
                          const std::string &path) {
        EXPECT_EQ(picture.width, max_width_px);
        EXPECT_EQ(picture.height, popup_height_px(1));
        EXPECT_LT(picture.rightmost(observer_->palette().headword), headword_x_px + width(word));
        expect_line_ends_with(picture, 0, word + " is not found in \"" + path + "\".");
    }
};

class NoLine : public HostileDictionary, public ::testing::WithParamInterface<NoLineCase> {
  protected:
    std::string make_dictionary(BadFile file) {
        std::string path = temp_.file("bad.dict");
        switch (file) {
            case BadFile::empty:
                write_file(path, "");
                break;
            case BadFile::random_bytes:
                write_file(path, random_bytes(random_dictionary_bytes));
                break;
        }
        return path;
    }
};

TEST_P(NoLine, ShowsTheNotFoundMessage) {
    std::string path = make_dictionary(GetParam().file);
    Window window = show({"--text", "quill"}, {"-d", path});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    expect_not_found(observer_->settled_picture(window), "quill", path);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoLine, ::testing::ValuesIn(no_line_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A NUL ends a line where it stands; a CR before the newline is drawn as a space.
TEST_F(HostileDictionary, NulEndsTheLineAndCrLfLinesAreFound) {
    Window window = show({"--text", "quill"}, {"-d", fixture("nul_crlf.dict")});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.width, max_width_px);
    ASSERT_EQ(picture.height, popup_height_px(2));
    expect_line_ends_with(picture, 0, "quill a pen");
    expect_line_ends_with(picture, 1, "quill a spine");
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

// One line of a megabyte just before "run", its rest past the first 8191 bytes made of z: the
// rest is skipped, where a line of z would end the scan before "run".
class LongLine : public HostileDictionary {
  protected:
    void SetUp() override {
        HostileDictionary::SetUp();
        kept_body_ = std::string(kept_line_bytes - std::string("rub\t").size(), 'x');
        path_ = write_temp("long.dict", "rub\t" + kept_body_ + std::string(long_line_bytes, 'z') +
                                            "\nrun\tto move fast\n");
    }

    std::string kept_body_;
    std::string path_;
};

TEST_F(LongLine, WordAfterItIsFound) {
    Window window = show({"--text", "run"}, {"-d", path_});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.height, popup_height_px(1));
    expect_line_ends_with(picture, 0, "run to move fast");
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

// The lines are counted from the window's height: continuation lines are some 586 pixels of text
// each. A screen twice as tall holds them all; the window stands beside the pointer.
class LongLineOnATallScreen : public LongLine {
  protected:
    std::vector<std::string> server_arguments() const override {
        return {"-screen", "0", std::to_string(screen_width_px) + "x2048x24"};
    }
};

TEST_F(LongLineOnATallScreen, ItsEntryHoldsTheFirst8191Bytes) {
    observer_->warp_pointer(30, 1024);
    Window window = show({"--text", "rub"}, {"-d", path_});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    WindowFacts facts = observer_->facts(window);
    leave_for_the_left(window, facts, screen_height_px / 2);
    int lines = (facts.height - popup_height_px(0)) / (popup_height_px(1) - popup_height_px(0));
    EXPECT_EQ(facts.height, popup_height_px(lines));
    int text_px = width("rub ") + width(kept_body_);
    int line_px = max_width_px - right_margin_px - continuation_x_px;
    int char_px = width("x");
    EXPECT_EQ(facts.width, max_width_px);
    EXPECT_GE(lines, text_px / (line_px + char_px));
    EXPECT_LE(lines, text_px / (line_px - char_px) + 2);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

// A run leaves no trace: the dictionary's bytes and times, the working directory, HOME and
// TMPDIR, the root window's properties and the owner of PRIMARY are as before, but for the one
// mark of the fonts that a run ending by itself leaves held. Of the property that the owner
// stores on the pop-up window nothing is left while the pop-up is shown.
struct TracelessCase {
    const char *name;
    const char *mode;
    int lines;  // study: 2 lines; quill, from the cut buffer: 3
};

void PrintTo(const TracelessCase &c, std::ostream *out) {
    *out << c.name;
}

const TracelessCase traceless_cases[] = {
    {"AnsweredSelection", "answer", 2},
    {"CutBufferFallback", "refuse", 3},
};

struct FileTimes {
    timespec modified, changed;
};

FileTimes times_of(const std::string &path) {
    struct stat facts {};
    if (stat(path.c_str(), &facts) != 0) throw std::runtime_error("stat " + path);
    return {facts.st_mtim, facts.st_ctim};
}

bool same_time(const timespec &a, const timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class Traceless : public PopupTest, public ::testing::WithParamInterface<TracelessCase> {
  protected:
    // quillpop in the empty directory cwd, with HOME and TMPDIR empty directories of their own.
    void start_quillpop_in(const TempDir &place, const std::vector<std::string> &arguments) {
        SpawnSpec spec = quillpop_spec(
            arguments,
            {"DISPLAY=" + server_->display_name(), "LC_ALL=C", "HOME=" + place.file("home"),
             "TMPDIR=" + place.file("tmp"), "PATH=/usr/bin:/bin"},
            temp_.file("quillpop.stderr"));
        spec.working_directory = place.file("cwd");
        quillpop_started_ = std::chrono::steady_clock::now();
        quillpop_ = std::make_unique<ChildProcess>(spec);
    }
};

TEST_P(Traceless, RunChangesNothingButItsOwnWindow) {
    TempDir place;
    for (const char *directory : {"cwd", "home", "tmp", "dictionary"}) {
        std::filesystem::create_directory(place.file(directory));
    }
    std::string dictionary = place.file("dictionary/words.dict");
    std::string bytes = read_file(fixture("words.dict"));
    write_file(dictionary, bytes);
    FileTimes before = times_of(dictionary);
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", GetParam().mode, "--text", "study", "--cut-buffer-text", "quill"}));
    std::map<std::string, std::string> root_properties = observer_->properties(observer_->root());
    ASSERT_EQ(root_properties.count("CUT_BUFFER0"), 1u);
    Window owner = observer_->primary_owner();
    ASSERT_NE(owner, static_cast<Window>(None));

    start_quillpop_in(place, {"-d", dictionary});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    EXPECT_EQ(observer_->settled_picture(window).height, popup_height_px(GetParam().lines));
    std::vector<std::string> names;
    for (const auto &property : observer_->properties(window)) names.push_back(property.first);
    EXPECT_EQ(names, (std::vector<std::string>{"WM_CLASS", "WM_CLIENT_MACHINE", "WM_COMMAND",
                                               "WM_ICON_NAME", "WM_NAME", "_NET_WM_PID",
                                               "_NET_WM_WINDOW_TYPE"}));
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");

    std::map<std::string, std::string> root_after = observer_->properties(observer_->root());
    EXPECT_EQ(std::erase_if(root_after,
                            [](const auto &property) {
                                return property.first.rfind("_QUILLPOP_FONTS_", 0) == 0;
                            }),
              1u);
    EXPECT_EQ(root_after, root_properties);
    EXPECT_EQ(observer_->primary_owner(), owner);
    EXPECT_EQ(read_file(dictionary), bytes);
    FileTimes after = times_of(dictionary);
    EXPECT_TRUE(same_time(after.modified, before.modified));
    EXPECT_TRUE(same_time(after.changed, before.changed));
    for (const char *directory : {"cwd", "home", "tmp"}) {
        EXPECT_TRUE(std::filesystem::is_empty(place.file(directory))) << directory;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.file("dictionary")),
                            std::filesystem::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Traceless, ::testing::ValuesIn(traceless_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
