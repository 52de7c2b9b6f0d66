// The font set's fonts held in the server after a run that ends by itself: the mark on the root,
// one holder per font set, a killed holder replaced, and the same pixels with the fonts held.
#include <X11/Xatom.h>
#include <gtest/gtest.h>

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
// The command that the README and the manual page give to release the fonts.
constexpr char release_command[] =
    R"(xprop -root | awk '/^_QUILLPOP_FONTS_/ { sub(/\(.*/, "", $1); print $1, $NF }' | )"
    R"(while read -r mark window; do xkill -id "$window"; xprop -root -remove "$mark"; done)";

// A client of the session besides the observer: it reads the root's marks and children, and
// makes font sets as the pop-up does.
class FontHold : public PopupTest {
  protected:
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

    SpawnSpec release;
    release.path = "/bin/sh";
    release.argv = {"sh", "-c", release_command};
    release.environment = {"DISPLAY=" + server_->display_name(), "PATH=/usr/bin:/bin"};
    release.stderr_path = temp_.file("release.stderr");
    ASSERT_EQ(ChildProcess(release).wait_for(exit_limit), 0)
        << read_file(temp_.file("release.stderr"));
    for (const auto &[name, window] : held) EXPECT_FALSE(listed(window)) << name;
    EXPECT_TRUE(marks().empty());

    // The C run takes the first free client slot, so its holder may get the id of the killed
    // UTF-8 holder: the UTF-8 run that follows must not take that window for its own holder.
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit("C"));
    expect_held("C");
    ASSERT_NO_FATAL_FAILURE(run_to_idle_exit(utf8_locale));
    expect_held(utf8_locale);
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
