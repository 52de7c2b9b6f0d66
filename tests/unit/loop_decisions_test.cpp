// The event loop's decisions: which selection is a word, its messages, and the pointer flag.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "main/loop_decisions.h"

namespace {

// Both ends are tested with the value just past them. A negative count and one that nearly fills
// the selection buffer are no words either.
TEST(IsWord, OneToNinetyNineBytes) {
    const std::pair<int32_t, bool> cases[] = {
        {0, false}, {1, true}, {98, true}, {99, true}, {100, false}, {8191, false}, {-1, false},
    };
    for (const auto &[count, word] : cases) EXPECT_EQ(is_word(count), word) << count;
}

// One event type with the pointer flag before and after it; the action and the flag are decided
// together but checked apart.
struct EventCase {
    int type;
    int32_t before;
    EventAction action;
    int32_t after;
};

TEST(DecideEvent, TheLatestCrossingOrFocusEventSetsTheFlag) {
    // The four crossing and focus types set the flag outright and do not toggle it, so a repeated
    // EnterNotify leaves it at 1. The other types hand back the flag they were given, whatever
    // their action, which is why several appear with both values.
    const EventCase cases[] = {
        {EnterNotify, 0, EventAction::none, 1},
        {FocusIn, 0, EventAction::none, 1},
        {LeaveNotify, 1, EventAction::none, 0},
        {FocusOut, 1, EventAction::none, 0},
        {EnterNotify, 1, EventAction::none, 1},
        {LeaveNotify, 0, EventAction::none, 0},
        {Expose, 0, EventAction::redraw, 0},
        {Expose, 1, EventAction::redraw, 1},
        {SelectionNotify, 0, EventAction::read_selection, 0},
        {SelectionNotify, 1, EventAction::read_selection, 1},
        {ButtonPress, 0, EventAction::button, 0},
        {ButtonPress, 1, EventAction::button, 1},
        {ButtonRelease, 1, EventAction::button, 1},
        {MotionNotify, 1, EventAction::none, 1},
        {SelectionClear, 1, EventAction::end, 1},
        {KeyPress, 0, EventAction::none, 0},
        {PropertyNotify, 1, EventAction::none, 1},
    };
    for (const EventCase &c : cases) {
        const EventOutcome outcome = decide_event(c.type, c.before);
        EXPECT_EQ(outcome.action, c.action) << c.type;
        EXPECT_EQ(outcome.pointer_inside, c.after) << c.type;
    }
}

struct ButtonCase {
    const char *name;
    int type;
    unsigned int button;
    // X reports the buttons as they were just before the event: a press does not yet include its
    // own button, while a release still does.
    unsigned int held;  // the event's state
    bool click_held;
    ButtonAction action;
    bool click_held_after;
};

TEST(DecideButton, AClickEndsTheRunAtItsRelease) {
    // A release ends the run only if a click is held and no other button stays down once its own
    // is taken out of the state. Button1Mask | Button3Mask less the first button leaves the third,
    // so the click goes on; Button3Mask less the third leaves nothing, so it ends. Button 8 has no
    // mask in the state, hence its 0. Wheel and tilt buttons, 4 to 7, leave the click as it was.
    const ButtonCase cases[] = {
        {"press of the first button", ButtonPress, Button1, 0, false, ButtonAction::none, true},
        {"its release", ButtonRelease, Button1, Button1Mask, true, ButtonAction::end, false},
        {"middle press", ButtonPress, Button2, 0, false, ButtonAction::none, true},
        {"middle release", ButtonRelease, Button2, Button2Mask, true, ButtonAction::end, false},
        {"third release", ButtonRelease, Button3, Button3Mask, true, ButtonAction::end, false},
        {"release with no press on the pop-up", ButtonRelease, Button2, Button2Mask, false,
         ButtonAction::none, false},
        {"second button pressed while the first is held", ButtonPress, Button3, Button1Mask, true,
         ButtonAction::none, true},
        {"first released, third still held", ButtonRelease, Button1, Button1Mask | Button3Mask,
         true, ButtonAction::none, true},
        {"the last held button released", ButtonRelease, Button3, Button3Mask, true,
         ButtonAction::end, false},
        {"a side button is a click", ButtonRelease, 8, 0, true, ButtonAction::end, false},
        {"the wheel scrolls and does not begin a click", ButtonPress, Button4, 0, false,
         ButtonAction::scroll, false},
        {"nor does it end one held", ButtonPress, Button5, Button1Mask, true, ButtonAction::scroll,
         true},
        {"nor does its release end one", ButtonRelease, Button5, Button1Mask | Button5Mask, true,
         ButtonAction::none, true},
        {"tilt left is ignored", ButtonPress, 6, 0, false, ButtonAction::none, false},
        {"tilt right is ignored", ButtonRelease, 7, 0, false, ButtonAction::none, false},
    };
    for (const ButtonCase &c : cases) {
        const ButtonOutcome outcome = decide_button(c.type, c.button, c.held, c.click_held);
        EXPECT_EQ(outcome.action, c.action) << c.name;
        EXPECT_EQ(outcome.click_held, c.click_held_after) << c.name;
    }
}

// The error number matters for cannot_open only; the two other faults pass 0 and still expect a
// fixed reason.
struct FailureLinesCase {
    DictionaryFault fault;
    int error_number;
    DictionaryOrigin origin;
    std::string reason, advice;
};

TEST(DictionaryFailureLines, NameTheFaultThePathAndWhatToDo) {
    // The advice depends on where the path came from, not on the fault: a default path leads to
    // the install command, a path given as an option to the option itself.
    const std::string install =
        "make it with \"sudo quillpop-dict install\", run in the same locale.";
    const std::string option = "name a dictionary file after -d.";
    // The texts for ENOENT and EACCES are those of the C library, in English as long as the
    // process does not change LC_MESSAGES.
    const FailureLinesCase cases[] = {
        {DictionaryFault::cannot_open, ENOENT, DictionaryOrigin::default_path,
         "fopen: No such file or directory", "The dictionary \"/d\" cannot be opened: " + install},
        {DictionaryFault::cannot_open, EACCES, DictionaryOrigin::option, "fopen: Permission denied",
         "The dictionary \"/d\" cannot be opened: " + option},
        {DictionaryFault::folder, 0, DictionaryOrigin::option, "fopen: Is a directory",
         "The dictionary \"/d\" is a folder: " + option},
        {DictionaryFault::not_regular_file, 0, DictionaryOrigin::default_path,
         "fopen: Not a regular file", "The dictionary \"/d\" is not a regular file: " + install},
    };
    for (const FailureLinesCase &c : cases) {
        const DictionaryFailureLines lines =
            dictionary_failure_lines(c.fault, c.error_number, "/d", c.origin);
        EXPECT_EQ(lines.reason, c.reason);
        EXPECT_EQ(lines.advice, c.advice);
    }
}

// X sends a press and a release for each notch of the wheel. Only the press scrolls, so one notch
// does not count twice.
TEST(DecideButton, TheWheelScrollsUpWithFourAndDownWithFive) {
    EXPECT_EQ(decide_button(ButtonPress, Button4, 0, false).direction, ScrollDirection::up);
    EXPECT_EQ(decide_button(ButtonPress, Button5, 0, false).direction, ScrollDirection::down);
    EXPECT_EQ(decide_button(ButtonRelease, Button4, Button4Mask, false).action, ButtonAction::none);
}

// An entry over its own buffer, filled with 'X' so that a missing NUL shows up. The buffer is
// declared first because the entry takes its address as it is initialised, and a copy would still
// point into the original.
struct MessageEntry {
    std::string buffer = std::string(selection_buffer_bytes, 'X');
    ResultEntry entry{0, 0, buffer.data(), nullptr};
    // Goes by the length and not by the NUL, so the tests can check the two separately.
    std::string text() const { return {entry.text, static_cast<size_t>(entry.length)}; }
};

TEST(NoWordMessage, IsDrawnWholeInTheBodyColour) {
    MessageEntry message;
    fill_no_word_message(message.entry);
    EXPECT_EQ(message.text(), "There is no word / a wrong word in the cut buffer");
    EXPECT_EQ(message.entry.length, 49);
    // With no headword the layout has only body text, hence one colour for the whole message.
    EXPECT_EQ(message.entry.head_length, 0);
    // Index 49 is the byte after the text, where an 'X' stood before the call.
    EXPECT_EQ(message.entry.text[49], '\0');
}

TEST(NotFoundMessage, TheWordIsTheHeadword) {
    MessageEntry message;
    fill_not_found_message(message.entry, "zebra", "/tmp/words.dict");
    EXPECT_EQ(message.text(), "zebra is not found in \"/tmp/words.dict\".");
    // The length of "zebra" alone: the space after it already belongs to the body.
    EXPECT_EQ(message.entry.head_length, 5);
    EXPECT_EQ(message.entry.text[message.entry.length], '\0');
}

// The message and its NUL must fit 8192 bytes: 20 fixed bytes, the word and the path.
TEST(NotFoundMessage, FitsUpTo8191Bytes) {
    const std::string word(99, 'w');
    // 8192 - 1 - 20 - 99 = 8072 bytes of path fill the buffer to its last byte, the NUL included;
    // one byte more must be refused.
    const int32_t path_room = selection_buffer_bytes - 1 - 20 - 99;
    EXPECT_TRUE(not_found_message_fits(word.c_str(), std::string(path_room, 'p').c_str()));
    EXPECT_FALSE(not_found_message_fits(word.c_str(), std::string(path_room + 1, 'p').c_str()));
    EXPECT_TRUE(not_found_message_fits("a", ""));
    MessageEntry message;
    const std::string longest_path(path_room, 'p');
    // Fills in only the pair that was found to fit above, the longest there is, so a slip of one
    // byte in the size would show here.
    fill_not_found_message(message.entry, word.c_str(), longest_path.c_str());
    EXPECT_EQ(message.entry.length, selection_buffer_bytes - 1);
}

}  // namespace
