// The lookup of the same selections in two dictionaries, such as WordNet built with and without
// its inflection lines: quillpop's lookup_word, as the program calls it.
//
// quillpop_inflection_bench [benchmark flags] NAME=DICTIONARY... -- SELECTION...
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_lookup.h"

namespace {

struct Case {
    std::string path;
    std::string selection;
};

void bench_lookup(benchmark::State &state, const Case &c) {
    int32_t entries = 0;
    while (state.KeepRunning()) entries = program_lookup(c.path, c.selection);
    state.counters["entries"] = entries;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    NamedDictionaries dictionaries;
    std::vector<std::string> selections;
    bool words = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (words) {
            selections.push_back(argument);
        } else if (argument == "--") {
            words = true;
        } else if (!add_named_dictionary(argument, dictionaries)) {
            std::fprintf(stderr, "usage: %s NAME=DICTIONARY... -- SELECTION...\n", argv[0]);
            return 2;
        }
    }
    for (const std::string &selection : selections) {
        for (const auto &[name, path] : dictionaries) {
            std::string benchmark_name = "lookup/";
            benchmark_name.append(name).append("/").append(selection);
            benchmark::RegisterBenchmark(benchmark_name.c_str(), bench_lookup,
                                         Case{path, selection})
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
