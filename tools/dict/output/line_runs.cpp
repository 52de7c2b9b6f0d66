// Writes sorted runs of lines to files without a name and merges them through a heap.
#include "dict/output/line_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <queue>

#include "base/byte_order.h"

namespace {

// More runs than this are merged into one, so that open files stay few whatever the size.
constexpr size_t max_open_runs = 32;

FILE *new_run(int folder) {
    const int descriptor = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Falls back to std::tmpfile() only where unnamed files are not supported in the folder; after
    // another error it returns null and errno says why.
    if (descriptor < 0) return errno == EOPNOTSUPP || errno == EISDIR ? std::tmpfile() : nullptr;
    FILE *file = fdopen(descriptor, "w+");
    if (file == nullptr) close(descriptor);
    return file;
}

bool write_line(void *context, std::string_view line) {
    FILE *file = static_cast<FILE *>(context);
    return std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
           std::fputc('\n', file) != EOF;
}

// The next line of a run, read where the merge left it.
struct RunReader {
    FILE *file;
    char *line = nullptr;
    size_t capacity = 0;
    std::string_view current;
};

// Reuses the reader's buffer, so the view in current holds only until the next call for the same
// reader.
bool advance(RunReader &reader) {
    const ssize_t length = getline(&reader.line, &reader.capacity, reader.file);
    // getline returns -1 at the end and on a read error alike; merge_lines tells them apart with
    // ferror.
    if (length <= 0) return false;
    // Drops the newline that write_line put after each line.
    reader.current = std::string_view(reader.line, static_cast<size_t>(length) - 1);
    return true;
}

struct Merge {
    std::vector<RunReader> readers;
    size_t next_in_memory = 0;
    const std::vector<std::string_view> *sorted;
    std::string last;
    bool any = false;
};

// Equal lines arrive one after another, so comparing with the last one is enough. It is kept as a
// copy because advance overwrites the reader's buffer; any lets a first line that is empty
// through.
bool hand_on(Merge &merge, std::string_view line, LineSink sink, void *context) {
    if (merge.any && line == merge.last) return true;
    merge.any = true;
    merge.last.assign(line);
    return sink(context, line);
}

// The readers' heap orders by their current lines, the smallest on top.
bool merge_readers(Merge &merge, LineSink sink, void *context) {
    // priority_queue keeps the greatest on top, so the arguments are swapped to bring up the
    // smallest.
    const auto later = [&](size_t a, size_t b) {
        return sorts_before(merge.readers[b].current, merge.readers[a].current);
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heap(later);
    for (size_t i = 0; i < merge.readers.size(); ++i) {
        if (advance(merge.readers[i])) heap.push(i);
    }
    const std::vector<std::string_view> &sorted = *merge.sorted;
    while (!heap.empty() || merge.next_in_memory < sorted.size()) {
        // On a tie memory goes first: with a, c in a run and a, b in memory, the a from memory is
        // handed on, the run's a is dropped as a repeat, then b and c follow.
        const bool from_memory = heap.empty() || (merge.next_in_memory < sorted.size() &&
                                                  !sorts_before(merge.readers[heap.top()].current,
                                                                sorted[merge.next_in_memory]));
        if (from_memory) {
            if (!hand_on(merge, sorted[merge.next_in_memory++], sink, context)) return false;
            continue;
        }
        const size_t top = heap.top();
        // Popped before advance changes its current line, which the heap's order depends on.
        heap.pop();
        if (!hand_on(merge, merge.readers[top].current, sink, context)) return false;
        if (advance(merge.readers[top])) heap.push(top);
    }
    return true;
}

// Many runs become one, so that the next merge opens few.
bool fold_runs(LineRuns &runs) {
    FILE *folded = new_run(runs.folder);
    if (folded == nullptr) return false;
    const std::vector<std::string_view> none;
    if (!merge_lines(runs, none, write_line, folded) || std::fflush(folded) != 0) {
        std::fclose(folded);
        return false;
    }
    // The old runs are closed only once the folded one is whole; after a failure they are still in
    // runs for close_runs.
    close_runs(runs);
    runs.files.push_back(folded);
    return true;
}

}  // namespace

bool write_run(LineRuns &runs, std::vector<std::string_view> &lines) {
    std::sort(lines.begin(), lines.end(), sorts_before);
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    FILE *run = new_run(runs.folder);
    if (run == nullptr) return false;
    // Listed before it is written, so that close_runs also closes a run whose writing failed.
    runs.files.push_back(run);
    for (const std::string_view line : lines) {
        if (!write_line(run, line)) return false;
    }
    if (std::fflush(run) != 0) return false;
    // Swapping frees the vector's memory, which clear() would keep.
    std::vector<std::string_view>().swap(lines);
    // The 32nd file triggers a fold that leaves one, so the next fold comes 31 runs later.
    return runs.files.size() < max_open_runs || fold_runs(runs);
}

bool merge_lines(LineRuns &runs, const std::vector<std::string_view> &sorted, LineSink sink,
                 void *context) {
    Merge merge{{}, 0, &sorted, {}, false};
    for (FILE *file : runs.files) {
        // A run just written stands at its end.
        std::rewind(file);
        merge.readers.push_back({file, nullptr, 0, {}});
    }
    const bool merged = merge_readers(merge, sink, context);
    const int error = errno;
    bool read = true;
    for (RunReader &reader : merge.readers) {
        read = read && std::ferror(reader.file) == 0;
        std::free(reader.line);
    }
    // A read error looks like the end of a run to the merge, so it is reported here as EIO;
    // otherwise the errno saved before the clean-up is restored.
    errno = read ? error : EIO;
    return merged && read;
}

void close_runs(LineRuns &runs) {
    for (FILE *file : runs.files) std::fclose(file);
    runs.files.clear();
}
