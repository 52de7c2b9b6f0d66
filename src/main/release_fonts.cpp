// quillpop-release-fonts: ends the connections that hold quillpop's fonts in the X server.
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

#include "base/exit_status.h"
#include "popup/font_hold.h"

namespace {

// Checks the arguments, connects to the X server, lets release_font_holders end the marked clients
// and prints how many there were. Bad usage and a failed connection each leave early with a status
// of their own.
constexpr char program_name[] = "quillpop-release-fonts";
constexpr int misuse_status = 2;
constexpr char release_usage_text[] =
    "Usage: quillpop-release-fonts\n"
    "Ends every connection that holds quillpop's fonts in the X server of DISPLAY,\n"
    "found by the mark on its window, and removes the marks from the root window.\n";

}  // namespace

int main(int argc, char *argv[]) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        // Help must be the sole argument: "-h" followed by another word is misuse, printed to
        // standard error with status 2.
        const bool help = argc == 2 && (option == "-h" || option == "--help");
        std::fputs(release_usage_text, help ? stdout : stderr);
        return help ? 0 : misuse_status;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open display %s\n", program_name, XDisplayName(nullptr));
        return failure_status;
    }
    const int released = release_font_holders(display);
    XCloseDisplay(display);
    std::printf("%s: %d %s released\n", program_name, released,
                released == 1 ? "holder" : "holders");
    // Finding no holder is a success too.
    return 0;
}
