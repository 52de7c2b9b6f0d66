// The show phase: one show_results call, from the laid-out lines to the server having drawn
// them (XSync), on a mapped pop-up, with the font set of the locale the benchmark runs in; and
// the layout alone, measured with that font set as show_results measures.
//
// quillpop_show_bench [benchmark flags] GCIDE_DICTIONARY WORDNET_DICTIONARY
// Needs DISPLAY; benchmark names carry the locale's codeset.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <langinfo.h>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "lookup/dictionary.h"
#include "popup/layout.h"
#include "popup/popup_state.h"
#include "popup/popup_window.h"
#include "popup/result_view.h"

namespace {

constexpr int combining_marks = 4000;
constexpr char combining_acute[] = "\xcc\x81";

PopupState state;

void show() {
    show_results(state.display, state.screen, state.window, state.face, state.gc, state.max_width,
                 state.base_height, state.results, state.shown);
    XSync(state.display, False);
}

void bench_show(benchmark::State &run, ResultEntry *results) {
    state.results = results;
    show();
    int64_t bytes = 0;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        bytes += entry->length;
    }
    while (run.KeepRunning()) show();
    run.SetLabel(std::to_string(bytes) + " bytes");
}

void bench_layout(benchmark::State &run, const ResultEntry *results) {
    while (run.KeepRunning()) {
        const PopupLayout layout =
            layout_results(results, state.face.geometry, state.max_width, state.base_height,
                           measure_face_text, &state.face);
        benchmark::DoNotOptimize(layout.pieces.data());
    }
}

ResultEntry *looked_up(const char *dictionary, const char *word) {
    const auto length = static_cast<int32_t>(std::strlen(word));
    QueryForm *first = query_form_from(word, length);
    ResultEntry *results = lookup_word(dictionary, first).results;
    if (results == nullptr) {
        std::fprintf(stderr, "quillpop_show_bench: no %s in %s\n", word, dictionary);
        std::exit(1);
    }
    return results;
}

// One entry without headword: an x and the marks, which add no width to it.
ResultEntry *line_of_combining_marks() {
    std::string text = "x";
    for (int i = 0; i < combining_marks; ++i) text += combining_acute;
    return result_entry_from(text.data(), static_cast<int32_t>(text.size()), 0);
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s [benchmark flags] GCIDE_DICTIONARY WORDNET_DICTIONARY\n",
                     argv[0]);
        return 2;
    }
    if (std::setlocale(LC_ALL, "") == nullptr || XSupportsLocale() == False) return 1;
    set_up_popup(state, 1, argv);
    const std::string codeset = nl_langinfo(CODESET);
    const struct {
        const char *name;
        ResultEntry *results;
    } cases[] = {
        {"gcide/worker", looked_up(argv[1], "worker")},
        {"gcide/set", looked_up(argv[1], "set")},
        {"wn/break", looked_up(argv[2], "break")},
        {"marks/4000", line_of_combining_marks()},
    };
    for (const auto &c : cases) {
        benchmark::RegisterBenchmark(("show/" + codeset + "/" + c.name).c_str(), bench_show,
                                     c.results)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("layout/" + codeset + "/" + c.name).c_str(), bench_layout,
                                     c.results)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
