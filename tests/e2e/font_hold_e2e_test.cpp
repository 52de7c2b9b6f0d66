// The font set's fonts held in the server after a run that ends by itself: the mark on the root,
// one holder per font set whatever a hostile client does to the marks, a killed holder replaced,
// the release command, and the same pixels with the fonts held.
#include <X11/Xatom.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "popup/font_hold_mark.h"
#include "popup_fixture.h"

namespace {

constexpr char utf8_locale[] = "C.UTF-8";
constexpr char mark_prefix[] = "_QUILLPOP_FONTS_";
// A server that takes few clients: each lost holder would take one of them for good.
constexpr char max_clients[] = "64";

// A client of the session besides the observer: it reads the root's marks and children, and
// makes font sets as the pop-up does.
class FontHold : public PopupTest {
  protected:
    std::vector<std::string> server_arguments() const override {
        return {"-maxclients", max_clients};
    }
    void SetUp() override {
        PopupTest::SetUp();
        session_ = XOpenDisplay(server_->display_name().c_str());
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        if (session_ != nullptr) XCloseDisplay(session_);
        PopupTest::TearDown();
    }

    // Each mark on the root by its name, and the window it names.
    std::map<std::string, Window> marks() {
        std::map<std::string, Window> result;
        for (const auto &[name, value] : observer_->properties(observer_->root())) {
            if (name.rfind(mark_prefix, 0) != 0) continue;
            const std::string window_prefix = "WINDOW/32:";
            EXPECT_EQ(value.size(), window_prefix.size() + sizeof(long)) << name;
            EXPECT_EQ(value.rfind(window_prefix, 0), 0u) << name;
            long window = 0;
            value.copy(reinterpret_cast<char *>(&window), sizeof window, window_prefix.size());
            result[name] = static_cast<Window>(window);
        }
        return result;
    }

    std::vector<Window> root_children() {
        Window root = None, parent = None;
        Window *children = nullptr;
        unsigned int count = 0;
        XQueryTree(session_, DefaultRootWindow(session_), &root, &parent, &children, &count);
        std::vector<Window> result(children, children + count);
        if (children != nullptr) XFree(children);
        return result;
    }

    bool listed(Window window) {
        const std::vector<Window> children = root_children();
        return is_listed(window, children.data(), children.size());
    }

    // The font names of a font set like the pop-up's in locale.
    std::vector<std::string> font_names(const std::string &locale) {
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, locale.c_str())) throw std::runtime_error("locale " + locale);
        XFontSet font_set = popup_font_set(session_);
        std::setlocale(LC_ALL, previous.c_str());
        if (font_set == nullptr) throw std::runtime_error("XCreateFontSet in " + locale);
        XFontStruct **fonts = nullptr;
        char **names = nullptr;
        const int count = XFontsOfFontSet(font_set, &fonts, &names);
        std::vector<std::string> result(names, names + count);
        XFreeFontSet(session_, font_set);
        return result;
    }

    // The mark's name for the font set of locale, and what its holder carries.
    std::pair<std::string, std::string> mark_of(const std::string &locale) {
        const std::vector<std::string> names = font_names(locale);
        std::vector<const char *> pointers(names.size());
        for (size_t i = 0; i < names.size(); ++i) pointers[i] = names[i].c_str();
        const auto count = static_cast<int32_t>(pointers.size());
        return {font_hold_mark_name(pointers.data(), count),
                font_hold_names_text(pointers.data(), count)};
    }

    // The mark of locale's font set names a live window that carries the font names.
    void expect_held(const std::string &locale) {
        const auto [mark, names_text] = mark_of(locale);
        const std::map<std::string, Window> now = marks();
        ASSERT_EQ(now.count(mark), 1u) << locale;
        const Window holder = now.at(mark);
        ASSERT_TRUE(listed(holder)) << locale;
        const std::map<std::string, std::string> carried = observer_->properties(holder);
        ASSERT_EQ(carried.count(mark), 1u) << locale;
        EXPECT_EQ(carried.at(mark), "STRING/8:" + names_text) << locale;
        EXPECT_EQ(observer_->facts(holder).map_state, IsUnmapped) << locale;
    }

    // A run that shows the no-word message and ends by its idle time-out.
    void run_to_idle_exit(const std::string &locale) {
        ASSERT_NE(show({}, {"-d", fixture("words.dict")}, locale), static_cast<Window>(None));
        ASSERT_EQ(wait_quillpop(), 0);
        observer_->forget_windows();
    }

    // The root's children that carry the mark themselves.
    std::vector<Window> holders(const std::string &mark) {
        std::vector<Window> found;
        for (const Window child : root_children()) {
            if (observer_->properties(child).count(mark) == 1) found.push_back(child);
        }
        return found;
    }

    // How many more clients the server takes now.
    int free_client_slots() {
        std::vector<Display *> opened;
        while (opened.size() < 100) {
            Display *display = XOpenDisplay(server_->display_name().c_str());
            if (display == nullptr) break;
            opened.push_back(display);
        }
        for (Display *display : opened) XCloseDisplay(display);
        return static_cast<int>(opened.size());
    }

    // Runs quillpop-release-fonts and returns what it printed.
    std::string release() {
        SpawnSpec spec;
        spec.path = QUILLPOP_RELEASE_FONTS_BINARY;
        spec.argv = {"quillpop-release-fonts"};
        spec.environment = {"DISPLAY=" + server_->display_name()};
        spec.stderr_path = temp_.file("release.stderr");
        const std::string out_path = temp_.file("release.stdout");
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        spec.stdout_fd = out;
        const std::optional<int> status = ChildProcess(spec).wait_for(exit_limit);
        close(out);
        EXPECT_EQ(status, 0) << read_file(spec.stderr_path);
        return read_file(out_path);
    }

    Display *session_ = nullptr;
};

TEST_F(FontHold, OneHolderForEachFontSet) {
    EXPECT_TRUE(marks().empty());
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale));
    ASSERT_EQ(marks().size(), 1u);
    expect_held(utf8_locale);
    const std::map<std::string, Window> first = marks();
    const std::vector<Window> children = root_children();

    // en_US.UTF-8 makes its font set of the same fonts as C.UTF-8.
    for (const char *locale : {utf8_locale, "en_US.UTF-8"}) {
        ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(locale));
        EXPECT_EQ(marks(), first) << locale;
        EXPECT_EQ(root_children(), children) << locale;
    }

    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit("C"));
    EXPECT_EQ(marks().size(), 2u);
    expect_held("C");
    expect_held(utf8_locale);
    const std::string utf8_mark = mark_of(utf8_locale).first;
    EXPECT_EQ(marks().at(utf8_mark), first.at(utf8_mark));
}

TEST_F(FontHold, TheReleaseCommandEndsTheHolderAndTheNextRunHoldsAgain) {
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale));
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit("C"));
    const std::map<std::string, Window> held = marks();
    ASSERT_EQ(held.size(), 2u);

    EXPECT_EQ(release(), "quillpop-release-fonts: 2 holders released\n");
    for (const auto &[name, window] : held) EXPECT_FALSE(listed(window)) << name;
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(release(), "quillpop-release-fonts: 0 holders released\n");

    // The C run takes the first free client slot, so its holder may get the id of the killed
    // UTF-8 holder: the UTF-8 run that follows must not take that window for its own holder.
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit("C"));
    expect_held("C");
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale));
    expect_held(utf8_locale);
}

// What a hostile client of the session may do to the marks between runs: the runs find the
// holder by the mark on its own window and add no client, and the release command ends the
// holder alone, never a client that merely got the id that the root's mark names.
enum class Attack { remove_root_mark, root_mark_names_another_window, kill_holder_alone };

TEST_F(FontHold, AHostileClientNeverMakesRunsAddHoldersOrTheReleaseEndAnother) {
    struct Case {
        const char *what;
        Attack attack;
        size_t holders_after;  // of the runs that follow the attack
        const char *released;
    };
    const Case cases[] = {
        {"the root mark removed", Attack::remove_root_mark, 1,
         "quillpop-release-fonts: 1 holder released\n"},
        {"the root mark naming another client's window", Attack::root_mark_names_another_window, 1,
         "quillpop-release-fonts: 1 holder released\n"},
        {"the holder killed alone, its window's id then another client's",
         Attack::kill_holder_alone, 0, "quillpop-release-fonts: 0 holders released\n"},
    };
    const std::string mark = mark_of(utf8_locale).first;
    const Atom mark_atom = XInternAtom(session_, mark.c_str(), False);
    const Window root = DefaultRootWindow(session_);
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale));
        const std::vector<Window> first = holders(mark);
        ASSERT_EQ(first.size(), 1u) << c.what;
        // Killed alone, as xkill -id does, the holder leaves the root's mark naming its id.
        if (c.attack == Attack::kill_holder_alone) XKillClient(session_, first.front());
        XSync(session_, False);
        // Another client, with a window of its own among the root's children.
        Display *other = XOpenDisplay(server_->display_name().c_str());
        ASSERT_NE(other, nullptr);
        const Window other_window =
            XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        XSync(other, False);
        const auto mark_other_window = [&] {
            XChangeProperty(session_, root, mark_atom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&other_window), 1);
        };
        // As when a new client's window gets the killed holder's id, which the mark names.
        if (c.attack == Attack::kill_holder_alone) mark_other_window();
        const int slots = free_client_slots();
        const int runs = c.attack == Attack::kill_holder_alone ? 0 : 2;
        for (int run = 0; run < runs; ++run) {
            if (c.attack == Attack::remove_root_mark) XDeleteProperty(session_, root, mark_atom);
            if (c.attack == Attack::root_mark_names_another_window) mark_other_window();
            XSync(session_, False);
            ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale)) << c.what;
        }
        EXPECT_EQ(holders(mark).size(), c.holders_after) << c.what;
        if (c.holders_after == 1) {
            EXPECT_EQ(holders(mark), first) << c.what;
            EXPECT_EQ(free_client_slots(), slots) << c.what;
            expect_held(utf8_locale);
        }
        EXPECT_EQ(release(), c.released) << c.what;
        EXPECT_TRUE(holders(mark).empty()) << c.what;
        EXPECT_TRUE(marks().empty()) << c.what;
        EXPECT_TRUE(listed(other_window)) << c.what << ": the release ended another client";
        XCloseDisplay(other);
    }
}

TEST_F(FontHold, NothingHeldWithoutAnIdleExitAfterThePopupWasShown) {
    // Nobody answers the selection request: the run ends by the time-out, never shown.
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "silent"}));
    start_quillpop({"-d", fixture("words.dict")}, utf8_locale);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_TRUE(observer_->maps().empty());
    EXPECT_TRUE(marks().empty());

    // Shown, then killed before its idle exit.
    owner_.reset();
    ASSERT_NE(show({}, {"-d", fixture("words.dict")}, utf8_locale), static_cast<Window>(None));
    quillpop_->stop();
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(root_children().empty());
}

TEST_F(FontHold, NothingHeldAndNothingSaidWhenTheSecondConnectionIsRefused) {
    ASSERT_NE(show({}, {"-d", fixture("words.dict")}, utf8_locale,
                   {std::string("LD_PRELOAD=") + QUILLPOP_ONE_CONNECTION_SHIM,
                    "ASAN_OPTIONS=verify_asan_link_order=0"}),
              static_cast<Window>(None))
        << quillpop_stderr();
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(root_children().empty());
}

TEST_F(FontHold, TheSamePixelsWithTheFontsHeld) {
    // Latin, Cyrillic, Greek, Chinese, Japanese and Korean: every kind of font of the set.
    const std::string dictionary =
        write_temp("scripts.dict",
                   "scripts\tcaf\xc3\xa9 \xd0\xba\xd0\xbe\xd1\x82 \xce\xb3\xce\xac\xcf\x84\xce\xb1 "
                   "\xe4\xb8\xad\xe6\x96\x87 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e "
                   "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4\n");
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "toolkit", "--text", "scripts"}));
    Picture pictures[2];
    for (Picture &picture : pictures) {
        start_quillpop({"-d", dictionary}, utf8_locale);
        const Window window = wait_for_popup();
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        picture = observer_->settled_picture(window);
        ASSERT_EQ(wait_quillpop(), 0);
        observer_->forget_windows();
    }
    expect_held(utf8_locale);
    EXPECT_GT(pictures[0].count(observer_->palette().headword), 0);
    EXPECT_GT(pictures[0].count(observer_->palette().body), 0);
    EXPECT_EQ(pictures[1].width, pictures[0].width);
    EXPECT_EQ(pictures[1].height, pictures[0].height);
    EXPECT_TRUE(pictures[1].pixels == pictures[0].pixels);
}

}  // namespace
