// What the pop-up's set-up writes to standard error when the X library cannot do its part: the
// call's name first, then what failed. These calls set no errno, so perror would say nothing true.
#pragma once

constexpr char open_display_format[] = "XOpenDisplay: cannot open display \"%s\"\n";
constexpr char display_unset_text[] = "XOpenDisplay: DISPLAY is not set\n";
constexpr char missing_charsets_prefix[] = "XCreateFontSet: no fonts for the charsets ";
constexpr char charset_separator[] = ", ";
constexpr char no_font_set_format[] = "XCreateFontSet: no fonts match \"%s\"\n";

// Both end the run with the failure status.
[[noreturn]] void fail_open_display(const char *display_name);
[[noreturn]] void fail_font_set(const char *base_font_names, char **missing_charsets,
                                int missing_count);
