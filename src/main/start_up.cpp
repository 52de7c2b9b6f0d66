// The order of start-up: options, locale, dictionary path, pop-up, event loop.
#include "main/start_up.h"

#include <X11/Xlib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "base/default_path.h"
#include "lookup/lookup_reports.h"
#include "main/command_line.h"
#include "main/event_loop.h"
#include "main/messages.h"
#include "main/version.h"
#include "popup/popup_window.h"

namespace {

[[noreturn]] void fail(const char *call) {
    std::perror(call);
    std::exit(failure_status);
}

// The X library looks at the locale of the text encoding alone.
[[noreturn]] void fail_unsupported_locale() {
    std::fprintf(stderr, unsupported_locale_format, std::setlocale(LC_CTYPE, nullptr));
    std::exit(failure_status);
}

void act_on_options(const ArgumentScan &scan, const char *invocation_name) {
    for (int32_t i = 0; i < scan.stray_arguments; ++i) {
        std::fprintf(stderr, usage_format, invocation_name);
    }
    if (scan.action == StartAction::usage) {
        std::fprintf(stderr, usage_format, invocation_name);
        std::exit(EXIT_SUCCESS);
    }
    if (scan.action == StartAction::version) {
        std::fprintf(stderr, version_format, invocation_name, version_major, version_minor,
                     version_patch);
        std::exit(EXIT_SUCCESS);
    }
}

// The locale name is read once, right after setlocale, before any other locale call.
const char *choose_dictionary_path(const char *given_path) {
    const char *locale_name = std::setlocale(LC_ALL, "");
    if (locale_name == nullptr) fail(setlocale_call);
    char *default_path =
        given_path == nullptr ? build_default_dictionary_path(locale_name) : nullptr;
    if (XSupportsLocale() == False) {
        std::free(default_path);  // nothing else holds it
        fail_unsupported_locale();
    }
    if (given_path != nullptr) return given_path;
    if (default_path == nullptr) fail(malloc_call);
    return default_path;
}

}  // namespace

void run_quillpop(int argc, char *argv[]) {
    static PopupState state;
    const ArgumentScan scan = scan_arguments(argc, argv);
    act_on_options(scan, argv[0]);
    state.dictionary_path = choose_dictionary_path(scan.dictionary_path);
    set_up_popup(state, argc, argv);
    run_event_loop(state);
}
