// The cases of quillpop-wayland, shared by its test with a stand-in wl-paste and its test in a
// real sway session. X's PRIMARY holds "run" (one line in words.dict); "quill" has three.
#pragma once
#include <ostream>

struct BridgeCase {
    const char *name;
    const char *wayland_text;  // the Wayland primary selection; nullptr: nothing selected
    int lines;                 // of the word shown, in words.dict
    bool owner_kept;           // X's owner still holds PRIMARY
};

inline void PrintTo(const BridgeCase &c, std::ostream *out) {
    *out << c.name;
}

inline constexpr BridgeCase bridge_cases[] = {
    {"WaylandWordGoesToX", "quill", 3, false},
    {"TheSameWordLeavesXsOwner", "run", 1, true},
    {"NothingSelectedLeavesXsOwner", nullptr, 1, true},
    {"AnEmptySelectionLeavesXsOwner", "", 1, true},
};
