// The order of start-up: options, locale, dictionary path, pop-up, event loop.
#include "main/start_up.h"

#include <X11/Xlib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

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

struct LocaleCategory {
    int category;
    const char *name;
};

// Every category but LC_CTYPE, as glibc has them.
constexpr LocaleCategory other_categories[] = {
    {LC_COLLATE, "LC_COLLATE"},
    {LC_MESSAGES, "LC_MESSAGES"},
    {LC_MONETARY, "LC_MONETARY"},
    {LC_NUMERIC, "LC_NUMERIC"},
    {LC_TIME, "LC_TIME"},
    {LC_PAPER, "LC_PAPER"},
    {LC_NAME, "LC_NAME"},
    {LC_ADDRESS, "LC_ADDRESS"},
    {LC_TELEPHONE, "LC_TELEPHONE"},
    {LC_MEASUREMENT, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, "LC_IDENTIFICATION"},
};

// The locale that the environment asks of a category, as setlocale reads it.
const char *asked_locale(const char *category_name) {
    for (const char *variable : {"LC_ALL", category_name, "LANG"}) {
        const char *value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

// The categories that can be had are set; the first that cannot is named, once.
void set_other_categories(const std::string &ctype_name) {
    bool warned = false;
    for (const LocaleCategory &c : other_categories) {
        if (std::setlocale(c.category, "") != nullptr || warned) continue;
        std::fprintf(stderr, locale_missing_format, asked_locale(c.name), c.name,
                     ctype_name.c_str());
        warned = true;
    }
}

// The pop-up needs only the text encoding: a regional format whose locale is not installed
// leaves its category in C, and only a missing LC_CTYPE ends the run. The name is copied at
// once, before any other call may overwrite it.
std::string select_locale() {
    if (const char *all = std::setlocale(LC_ALL, "")) return all;
    const char *ctype = std::setlocale(LC_CTYPE, "");
    if (ctype == nullptr) {
        std::fprintf(stderr, ctype_missing_format, asked_locale("LC_CTYPE"));
        std::exit(failure_status);
    }
    std::string ctype_name = ctype;
    set_other_categories(ctype_name);
    return ctype_name;
}

const char *choose_dictionary_path(const char *given_path) {
    const std::string locale_name = select_locale();
    char *default_path =
        given_path == nullptr ? build_default_dictionary_path(locale_name.c_str()) : nullptr;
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
    state.dictionary_origin =
        scan.dictionary_path != nullptr ? DictionaryOrigin::option : DictionaryOrigin::default_path;
    set_up_popup(state, argc, argv);
    run_event_loop(state);
}
