// Words beyond ASCII reach the lookup in the locale's encoding, from owners that answer as GTK,
// xterm and xclip do, and from those programs themselves.
#include <gtest/gtest.h>
#include <locale.h>

#include <thread>

#include "peers.h"
#include "popup_fixture.h"

namespace {

using namespace std::string_literals;

constexpr char utf8_locale[] = "C.UTF-8";
constexpr char latin1_locale[] = "en_US.ISO-8859-1";
constexpr milliseconds owner_limit{5000};

enum class Dictionary { words, encodings, words_in_latin1, plain_letters, plain_letters_in_latin1 };

struct EncodingCase {
    const char *name;
    const char *mode;       // of the selection owner
    std::string selection;  // the bytes the owner holds
    const char *locale;
    Dictionary dictionary;
    int lines;                         // the dictionary lines of the word shown
    std::vector<std::string> targets;  // the requests the owner sees, in order
    std::string word;                  // the headword shown, in the locale's encoding
};

void PrintTo(const EncodingCase &c, std::ostream *out) {
    *out << c.name;
}

const std::vector<std::string> utf8_only{"UTF8_STRING"};
const std::vector<std::string> utf8_then_string{"UTF8_STRING", "STRING"};

const EncodingCase encoding_cases[] = {
    {"CafeFromToolkit", "toolkit", "caf\xc3\xa9", utf8_locale, Dictionary::words, 2, utf8_only,
     "caf\xc3\xa9"},
    {"NaiveFromToolkit", "toolkit", "na\xc3\xafve", utf8_locale, Dictionary::encodings, 1,
     utf8_only, "na\xc3\xafve"},
    {"Latin1CafeFromStringOnlyOwner", "answer", "caf\xe9", utf8_locale, Dictionary::words, 2,
     utf8_then_string, "caf\xc3\xa9"},
    {"RussianFromUtf8OnlyOwner", "utf8-only", "\xd0\xba\xd0\xbe\xd1\x82", utf8_locale,
     Dictionary::encodings, 3, utf8_only, "\xd0\xba\xd0\xbe\xd1\x82"},
    {"GreekFromUtf8OnlyOwner", "utf8-only", "\xce\xb3\xce\xac\xcf\x84\xce\xb1", utf8_locale,
     Dictionary::encodings, 2, utf8_only, "\xce\xb3\xce\xac\xcf\x84\xce\xb1"},
    {"CafeFromToolkitInLatin1Locale", "toolkit", "caf\xc3\xa9", latin1_locale,
     Dictionary::words_in_latin1, 2, utf8_only, "caf\xe9"},
    {"CafeFromStringOnlyOwnerInLatin1Locale", "answer", "caf\xe9", latin1_locale,
     Dictionary::words_in_latin1, 2, utf8_then_string, "caf\xe9"},
    // The euro sign has no byte in ISO 8859-1: what is left of the word is looked up.
    {"CafeEuroKeepsCafeInLatin1Locale", "toolkit", "caf\xc3\xa9\xe2\x82\xac", latin1_locale,
     Dictionary::words_in_latin1, 2, utf8_only, "caf\xe9"},
    // The lookup reads ’ as ' in UTF-8; in ISO 8859-1 the conversion spells it so.
    {"CurlyApostropheFromToolkit", "toolkit", "can\u2019t", utf8_locale, Dictionary::plain_letters,
     1, utf8_only, "can't"},
    {"CurlyApostropheFromToolkitInLatin1Locale", "toolkit", "can\u2019t", latin1_locale,
     Dictionary::plain_letters_in_latin1, 1, utf8_only, "can't"},
    // A word that nothing finds is looked up in plain letters; one with lines keeps them.
    {"CafeFindsPlainLetters", "toolkit", "caf\u00e9", utf8_locale, Dictionary::plain_letters, 2,
     utf8_only, "cafe"},
    {"CafeFindsPlainLettersInLatin1Locale", "toolkit", "caf\u00e9", latin1_locale,
     Dictionary::plain_letters_in_latin1, 2, utf8_only, "cafe"},
    {"NaiveKeepsItsOwnLine", "toolkit", "na\u00efve", utf8_locale, Dictionary::plain_letters, 1,
     utf8_only, "na\u00efve"},
    {"ControlBytesAndNulOfAsciiAsBefore", "toolkit", "quill\x01\t\r\n\0"s, utf8_locale,
     Dictionary::words, 3, utf8_only, "quill"},
    {"ControlBytesAndNulOfAsciiAsBeforeInLatin1Locale", "toolkit", "quill\x01\t\r\n\0"s,
     latin1_locale, Dictionary::words_in_latin1, 3, utf8_only, "quill"},
};

class EncodingTest : public PopupTest {
  protected:
    void expect_locale(const std::string &name) {
        locale_t installed = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        ASSERT_NE(installed, nullptr) << name << " is not installed; scripts/test generates it";
        freelocale(installed);
    }

    std::string dictionary(Dictionary which) {
        if (which == Dictionary::words) return fixture("words.dict");
        if (which == Dictionary::encodings) return fixture("encodings.dict");
        if (which == Dictionary::plain_letters) return fixture("plain_letters.dict");
        const std::string name = which == Dictionary::words_in_latin1 ? "words" : "plain_letters";
        // quillpop-dict takes a .dict for the data file of dictd: the source is a .txt.
        const std::string source = write_temp(name + ".txt", read_file(fixture(name + ".dict")));
        std::string built = temp_.file(name + ".latin1");
        EXPECT_EQ(run_quillpop_dict({"build", "--codeset", "ISO-8859-1", source, "-o", built},
                                    std::chrono::seconds(20)),
                  0);
        return built;
    }

    // The pop-up shows the lines of word, each with its headword in red.
    void expect_word_shown(Window window, const std::string &locale, const std::string &word,
                           int lines) {
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        Picture picture = observer_->settled_picture(window);
        EXPECT_EQ(picture.width, max_width_px);
        EXPECT_EQ(picture.height, popup_height_px(lines));
        expect_headword_on_each_line(picture, locale, word, lines);
        EXPECT_EQ(wait_quillpop(), 0);
        EXPECT_EQ(quillpop_stderr(), "");
    }
};

class Encoding : public EncodingTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Encoding, WordReachesTheLookupInTheLocalesEncoding) {
    const EncodingCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(expect_locale(c.locale));
    const std::string path = dictionary(c.dictionary);
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", c.mode, "--file", write_temp("selection.bytes", c.selection)}));
    start_quillpop({"-d", path}, c.locale);
    Window window = wait_for_popup();
    ASSERT_NO_FATAL_FAILURE(expect_word_shown(window, c.locale, c.word, c.lines));
    std::vector<std::string> requests;
    for (const std::string &target : c.targets) {
        requests.push_back("request " + target + " cut_buffer " + std::to_string(window));
    }
    EXPECT_EQ(wait_for_owner_requests(popup_limit, requests.size()), requests);
}

INSTANTIATE_TEST_SUITE_P(Cases, Encoding, ::testing::ValuesIn(encoding_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Both requests are refused, by the owner or by the server when there is none: the cut buffer
// is read, byte for byte.
TEST_F(EncodingTest, RefusalOfBothRequestsShowsTheCutBuffer) {
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", "refuse", "--text", "study", "--cut-buffer-text", "caf\xc3\xa9"}));
    start_quillpop({"-d", fixture("words.dict")}, utf8_locale);
    Window window = wait_for_popup();
    ASSERT_NO_FATAL_FAILURE(expect_word_shown(window, utf8_locale, "caf\xc3\xa9", 2));
    const std::string requestor = std::to_string(window);
    EXPECT_EQ(wait_for_owner_requests(popup_limit, 2),
              (std::vector<std::string>{"request UTF8_STRING cut_buffer " + requestor,
                                        "request STRING cut_buffer " + requestor}));
}

struct UnreadableCase {
    const char *name;
    const char *mode;  // of the selection owner
    const char *locale;
};

void PrintTo(const UnreadableCase &c, std::ostream *out) {
    *out << c.name;
}

const UnreadableCase unreadable_cases[] = {
    {"Utf8OnlyOwnerInLatin1Locale", "utf8-only", latin1_locale},
    {"ToolkitInLatin1Locale", "toolkit", latin1_locale},
    {"Utf8OnlyOwnerInCLocale", "utf8-only", "C"},
    {"ToolkitInCLocale", "toolkit", "C"},
};

class UnreadableSelection : public EncodingTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

// Neither ISO 8859-1 nor ASCII has a byte for Greek: nothing is left of the owner's word, and
// the older word in the cut buffer is not shown in its place.
TEST_P(UnreadableSelection, ShowsTheNoWordMessageAndNotTheCutBuffer) {
    const UnreadableCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(expect_locale(c.locale));
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", c.mode, "--text", "\xce\xb3\xce\xac\xcf\x84\xce\xb1",
                     "--cut-buffer-text", "quill"}));
    start_quillpop({"-d", fixture("words.dict")}, c.locale);
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    const std::string message = no_word_message;
    EXPECT_EQ(picture.count(observer_->palette().headword), 0);
    EXPECT_EQ(picture.height, popup_height_px(1));
    EXPECT_EQ(picture.width,
              fitted_padding_px + observer_->text_width(c.locale, without_last_character(message)));
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
    EXPECT_EQ(wait_for_owner_requests(),
              std::vector<std::string>{"request UTF8_STRING cut_buffer " + std::to_string(window)});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSelection, ::testing::ValuesIn(unreadable_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EncodingTest, NoOwnerShowsTheCutBuffer) {
    observer_->set_cut_buffer("caf\xc3\xa9");
    start_quillpop({"-d", fixture("words.dict")}, utf8_locale);
    expect_word_shown(wait_for_popup(), utf8_locale, "caf\xc3\xa9", 2);
}

// Real programs own PRIMARY: what they are given to hold, and the word they are asked for.
class RealOwner : public EncodingTest {
  protected:
    std::vector<std::string> environment() const {
        return {"DISPLAY=" + server_->display_name(), std::string("LC_ALL=") + utf8_locale,
                "HOME=" + temp_.file(""), "PATH=/usr/bin:/bin"};
    }

    // Runs the program, found on PATH, with its standard input read from a file holding text.
    void start_program(const std::vector<std::string> &argv, const std::string &text) {
        SpawnSpec spec;
        spec.path = "/bin/sh";
        spec.argv = {"sh", "-c", "exec \"$@\" <\"$0\"", write_temp("held.text", text),
                     find_program(argv[0])};
        spec.argv.insert(spec.argv.end(), argv.begin() + 1, argv.end());
        spec.environment = environment();
        spec.stderr_path = temp_.file("program.stderr");
        program_ = std::make_unique<ChildProcess>(spec);
    }

    std::unique_ptr<ChildProcess> program_;
};

struct HoldingProgramCase {
    const char *name;
    std::vector<std::string> argv;  // stays in the foreground, so that its pid ends it
    std::string text;
    std::string word;
    int lines;  // in encodings.dict
};

void PrintTo(const HoldingProgramCase &c, std::ostream *out) {
    *out << c.name;
}

const HoldingProgramCase holding_program_cases[] = {
    {"Xsel", {"xsel", "-p", "-i", "--nodetach"}, "na\xc3\xafve", "na\xc3\xafve", 1},
    {"Xclip",
     {"xclip", "-selection", "primary", "-quiet"},
     "\xd0\xba\xd0\xbe\xd1\x82",
     "\xd0\xba\xd0\xbe\xd1\x82",
     3},
};

class HoldingProgram : public RealOwner,
                       public ::testing::WithParamInterface<HoldingProgramCase> {};

TEST_P(HoldingProgram, ItsTextIsLookedUp) {
    const HoldingProgramCase &c = GetParam();
    REQUIRE_PROGRAM(c.argv[0], c.argv[0]);
    // Every desktop has UTF8_STRING long before xsel starts; xsel only looks the atom up, and
    // a fresh server has not got it.
    observer_->create_atom("UTF8_STRING");
    start_program(c.argv, c.text);
    ASSERT_TRUE(wait_until([&] { return observer_->primary_owner() != None; }, owner_limit))
        << read_file(temp_.file("program.stderr"));
    start_quillpop({"-d", fixture("encodings.dict")}, utf8_locale);
    expect_word_shown(wait_for_popup(), utf8_locale, c.word, c.lines);
    program_->stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldingProgram, ::testing::ValuesIn(holding_program_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// xterm at the top left with no borders, in its 6 by 13 fixed font: the fourth cell of the
// first row lies inside "café".
constexpr int xterm_cell_width_px = 6;
constexpr int xterm_cell_height_px = 13;
constexpr int cafe_column = 4;

TEST_F(RealOwner, XtermWordDoubleClickedIsLookedUp) {
    REQUIRE_PROGRAM("xterm", "xterm");
    REQUIRE_PROGRAM("xdotool", "xdotool");
    start_program({"xterm", "-geometry", "30x3+0+0", "-bw", "0", "-b", "0", "-fn", "fixed", "-e",
                   "/bin/sh", "-c", "printf 'le caf\\303\\251 noir'; exec sleep 60"},
                  "");
    const std::string x = std::to_string(cafe_column * xterm_cell_width_px + 3);
    const std::string y = std::to_string(xterm_cell_height_px / 2);
    // Until xterm has drawn the line, a double click selects nothing; so click again.
    auto deadline = std::chrono::steady_clock::now() + owner_limit;
    while (observer_->primary_owner() == None && std::chrono::steady_clock::now() < deadline) {
        SpawnSpec click;
        click.path = find_program("xdotool");
        click.argv = {"xdotool", "mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"};
        click.environment = environment();
        ASSERT_EQ(ChildProcess(click).wait_for(owner_limit), 0);
        std::this_thread::sleep_for(milliseconds(200));
    }
    ASSERT_NE(observer_->primary_owner(), static_cast<Window>(None))
        << read_file(temp_.file("program.stderr"));
    start_quillpop({"-d", fixture("words.dict")}, utf8_locale);
    expect_word_shown(wait_for_popup(), utf8_locale, "caf\xc3\xa9", 2);
    program_->stop();
}

}  // namespace
