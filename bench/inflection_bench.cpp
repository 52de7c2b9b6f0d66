// The lookup of the same selections in two dictionaries, such as WordNet built with and without
// its inflection lines: quillpop's lookup_word, as the program calls it.
//
// quillpop_inflection_bench [benchmark flags] NAME=DICTIONARY... -- SELECTION...
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "lookup/dictionary.h"

namespace {

struct Case {
    std::string path;
    std::string selection;
};

void bench_lookup(benchmark::State &state, const Case &c) {
    int32_t entries = 0;
    while (state.KeepRunning()) {
        QueryForm *first =
            query_form_from(c.selection.data(), static_cast<int32_t>(c.selection.size()));
        ResultEntry *results = lookup_word(c.path.c_str(), first);
        entries = 0;
        for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) ++entries;
        result_list_free(results);
        query_form_chain_free(first);
    }
    state.counters["entries"] = entries;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> dictionaries;
    std::vector<std::string> selections;
    bool words = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (words) {
            selections.push_back(argument);
        } else if (argument == "--") {
            words = true;
        } else if (equals != std::string::npos) {
            dictionaries.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        } else {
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
