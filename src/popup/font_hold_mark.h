// Which font set is held in the server, what marks it and whether a run must hold it: names
// and decisions only, no X.
#pragma once
#include <cstdint>
#include <string>

#include <string_view>

// One mark per set of font names, so that the sets of different locales are held side by
// side: the root window's property of this name names the window of the holding connection.
std::string font_hold_mark_name(const char *const *font_names, int32_t count);
// What the holding window carries under the mark's name: the font names, one a line.
std::string font_hold_names_text(const char *const *font_names, int32_t count);
// The marked window is among the root's children: only then may it be asked about.
bool is_listed(unsigned long window, const unsigned long *children, uint32_t count);
// The set is held already when the marked window is listed and carries the mark itself: a
// window that merely got the id of a holder that is gone does not.
bool font_hold_needed(bool holder_listed, bool holder_marked);
// Whether a property's name is one that font_hold_mark_name gives.
bool is_font_hold_mark(std::string_view name);
