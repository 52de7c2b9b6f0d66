// The pop-up's reports of a set-up that the X library cannot complete.
#include "popup/popup_reports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/exit_status.h"

namespace {

// The X library lists a charset once for each half of the encoding that it covers.
bool listed_before(char **charsets, int index) {
    for (int i = 0; i < index; ++i) {
        if (std::strcmp(charsets[i], charsets[index]) == 0) return true;
    }
    return false;
}

}  // namespace

// The X library reads DISPLAY; an empty one is as good as none.
void fail_open_display(const char *display_name) {
    if (display_name == nullptr || display_name[0] == '\0') {
        std::fputs(display_unset_text, stderr);
    } else {
        std::fprintf(stderr, open_display_format, display_name);
    }
    std::exit(failure_status);
}

void fail_font_set(const char *base_font_names, char **missing_charsets, int missing_count) {
    if (missing_count <= 0) {
        std::fprintf(stderr, no_font_set_format, base_font_names);
        std::exit(failure_status);
    }
    std::fputs(missing_charsets_prefix, stderr);
    for (int i = 0; i < missing_count; ++i) {
        if (listed_before(missing_charsets, i)) continue;
        if (i > 0) std::fputs(charset_separator, stderr);
        std::fputs(missing_charsets[i], stderr);
    }
    std::fputc('\n', stderr);
    std::exit(failure_status);
}
