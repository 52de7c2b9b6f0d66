// Lookup benchmarks: the program's lookup, the fgets baseline and a bare memchr pass over the
// same bytes, for words early, in the middle and late in each dictionary and a word no form finds.
//
// quillpop_lookup_bench [benchmark flags] [--positions] NAME=DICTIONARY...
// --positions measures words at every twentieth of each file instead, for the plot.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fgets_lookup.h"
#include "program_lookup.h"

namespace {

// Nine forms, each sorting after every headword that begins with a letter, so the search
// reads the whole file; the forms that keep the space or the capitals end their scans early.
constexpr char word_no_form_finds[] = " ZYzzyvingser,";

struct MappedFile {
    const char *bytes;
    size_t size;
};

MappedFile map_whole(const std::string &path) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    struct stat status {};
    fstat(descriptor, &status);
    const auto size = static_cast<size_t>(status.st_size);
    void *bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    close(descriptor);
    if (bytes == MAP_FAILED) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return {static_cast<const char *>(bytes), size};
}

// The headword of the first whole line at or after the offset.
std::string headword_at(const MappedFile &file, size_t offset) {
    size_t start = 0;
    if (offset > 0) {
        const auto *newline = static_cast<const char *>(
            std::memchr(file.bytes + offset - 1, '\n', file.size - offset + 1));
        start = newline != nullptr ? static_cast<size_t>(newline - file.bytes) + 1 : 0;
    }
    size_t end = start;
    while (end < file.size && file.bytes[end] != '\t' && file.bytes[end] != '\n') ++end;
    return std::string(file.bytes + start, end - start);
}

// The floor: find every line end up to the offset, as any search line by line must.
size_t count_lines(const MappedFile &file, size_t stop_offset) {
    size_t lines = 0;
    const char *at = file.bytes;
    const char *end = file.bytes + stop_offset;
    while (at < end) {
        const auto *newline = static_cast<const char *>(std::memchr(at, '\n', end - at));
        ++lines;
        at = newline != nullptr ? newline + 1 : end;
    }
    return lines;
}

// The memory's own pace: one memchr call over the bytes for a byte that is not there.
const void *scan_bytes(const MappedFile &file, size_t stop_offset) {
    return std::memchr(file.bytes, '\x01', stop_offset);
}

struct Case {
    std::string dictionary;  // its name
    std::string path;
    std::string label;  // early, middle, late, none or a position
    std::string word;
    double position;       // the word's offset as a fraction of the file
    FgetsLookup baseline;  // what the fgets loop reads and finds
    MappedFile file;
};

void set_counters(benchmark::State &state, const Case &c) {
    state.SetLabel(c.word);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * c.baseline.stop_offset);
    state.counters["position"] = c.position;
    state.counters["stop_bytes"] = static_cast<double>(c.baseline.stop_offset);
    state.counters["scans"] = c.baseline.scans;
    state.counters["entries"] = c.baseline.entries;
}

void bench_quillpop(benchmark::State &state, const Case &c) {
    while (state.KeepRunning()) {
        const int32_t entries = program_lookup(c.path, c.word);
        if (entries != c.baseline.entries) state.SkipWithError("quillpop and baseline disagree");
        benchmark::DoNotOptimize(entries);
    }
    set_counters(state, c);
}

void bench_baseline(benchmark::State &state, const Case &c) {
    while (state.KeepRunning())
        benchmark::DoNotOptimize(fgets_lookup(c.path.c_str(), c.word.c_str()));
    set_counters(state, c);
}

void bench_memchr(benchmark::State &state, const Case &c) {
    while (state.KeepRunning()) {
        benchmark::DoNotOptimize(count_lines(c.file, static_cast<size_t>(c.baseline.stop_offset)));
    }
    set_counters(state, c);
}

void bench_memchr_bytes(benchmark::State &state, const Case &c) {
    while (state.KeepRunning()) {
        const void *found = scan_bytes(c.file, static_cast<size_t>(c.baseline.stop_offset));
        if (found != nullptr) state.SkipWithError("the file holds the byte looked for");
        benchmark::DoNotOptimize(found);
    }
    set_counters(state, c);
}

Case make_case(const std::string &name, const std::string &path, const MappedFile &file,
               const std::string &label, double position, const std::string &word) {
    Case c{name, path, label, word, position, {}, file};
    c.baseline = fgets_lookup(path.c_str(), word.c_str());
    return c;
}

std::vector<Case> cases_for(const std::string &name, const std::string &path, bool positions) {
    const MappedFile file = map_whole(path);
    const auto at = [&](double fraction) {
        return headword_at(file, static_cast<size_t>(fraction * static_cast<double>(file.size)));
    };
    std::vector<Case> cases;
    if (positions) {
        for (int step = 0; step <= 20; ++step) {
            const double fraction = step == 20 ? 0.999 : step / 20.0;
            cases.push_back(make_case(name, path, file, std::to_string(step * 5) + "%", fraction,
                                      at(fraction)));
        }
        return cases;
    }
    const struct {
        const char *label;
        double fraction;
    } words[] = {{"early", 0.01}, {"middle", 0.5}, {"late", 0.99}};
    for (const auto &w : words) {
        cases.push_back(make_case(name, path, file, w.label, w.fraction, at(w.fraction)));
    }
    cases.push_back(make_case(name, path, file, "none", 1.0, word_no_form_finds));
    return cases;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    bool positions = false;
    std::vector<Case> cases;
    NamedDictionaries dictionaries;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--positions") {
            positions = true;
        } else if (!add_named_dictionary(argument, dictionaries)) {
            std::fprintf(stderr, "usage: %s [--positions] NAME=DICTIONARY...\n", argv[0]);
            return 2;
        }
    }
    for (const auto &[name, path] : dictionaries) {
        for (Case &c : cases_for(name, path, positions)) cases.push_back(c);
    }
    for (const Case &c : cases) {
        const std::string suffix = "/" + c.dictionary + "/" + c.label;
        benchmark::RegisterBenchmark(("quillpop" + suffix).c_str(), bench_quillpop, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("fgets" + suffix).c_str(), bench_baseline, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memchr" + suffix).c_str(), bench_memchr, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memchr_bytes" + suffix).c_str(), bench_memchr_bytes, c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
