// Writes the fixture files of the tool's tests and runs the built tool.
#include "fixture_files.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "lookup/dictionary.h"
#include "lookup/query_form.h"
#include "process.h"

namespace {

// Far beyond the longest build, that of a whole installed dictionary.
constexpr std::chrono::minutes tool_limit{10};

// A compressed file differs in name as well as in content: for path NAME.dict the file written is
// NAME.dict.dz, and nothing is written at path itself.
void write_data(const std::string &path, const std::string &bytes, bool compressed) {
    if (compressed) {
        write_gzip(path + ".dz", bytes);
    } else {
        write_file(path, bytes);
    }
}

}  // namespace

// Fills the string from its last byte back, taking the low eight bits each time: 258 in 4 bytes
// gives 00 00 01 02. Bits that do not fit in the given number of bytes are dropped.
std::string big_endian(uint64_t value, int bytes) {
    std::string out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<char>(value & 0xFF);
    return out;
}

void write_gzip(const std::string &path, const std::string &bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes out what zlib still buffers, so the file is complete only from here on.
    gzclose(file);
}

// Writes the value in base 64 with the most significant digit first and no padding: 100 is 1 * 64
// + 36, which gives "Bk". The loop tests at its end so that 0 still yields one digit, "A".
std::string dictd_number(uint64_t value) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits;
    do {
        digits.insert(digits.begin(), alphabet[value % 64]);
        value /= 64;
    } while (value > 0);
    return digits;
}

std::string write_dictd(const TempDir &dir, const std::string &name, const Articles &articles,
                        bool compressed) {
    std::string index, data;
    size_t offset = 0;
    for (size_t i = 0; i < articles.size(); ++i) {
        const auto &[headword, article] = articles[i];
        // Only the article just before is compared, so the same text given again after another one
        // is stored a second time. When it matches, offset still points at the stored copy. The
        // test of i comes first because entry 0 has none before it.
        if (i == 0 || article != articles[i - 1].second) {
            offset = data.size();
            data += article;
        }
        // Lines keep the order of articles and are not sorted here, so a test that depends on the
        // index's order must list its headwords in that order.
        index +=
            headword + "\t" + dictd_number(offset) + "\t" + dictd_number(article.size()) + "\n";
    }
    write_file(dir.file(name + ".index"), index);
    write_data(dir.file(name + ".dict"), data, compressed);
    return dir.file(name + ".index");
}

std::string write_stardict(const TempDir &dir, const std::string &name, const Articles &articles,
                           const StarDictShape &shape) {
    std::string idx, data;
    for (const auto &[headword, article] : articles) {
        // The offset is the size of data before this article is appended, so this must stay ahead
        // of the append below. The NUL is added as a string of length 1, since a "\0" literal
        // would add nothing. Offsets take 4 or 8 bytes, but sizes take 4 in both shapes.
        idx += headword + std::string(1, '\0') + big_endian(data.size(), shape.offset_bits / 8) +
               big_endian(article.size(), 4);
        data += article;
    }
    // idxfilesize counts the bytes of the index before compression, also when only NAME.idx.gz is
    // written.
    std::string ifo = "StarDict's dict ifo file\nversion=" +
                      std::string(shape.offset_bits == 64 ? "3.0.0" : "2.4.2") +
                      "\nbookname=Test\nwordcount=" + std::to_string(articles.size()) +
                      "\nidxfilesize=" + std::to_string(idx.size()) + "\n";
    if (shape.offset_bits == 64) ifo += "idxoffsetbits=64\n";
    if (!shape.types.empty()) ifo += "sametypesequence=" + shape.types + "\n";
    write_file(dir.file(name + ".ifo"), ifo);
    if (shape.compressed) {
        write_gzip(dir.file(name + ".idx.gz"), idx);
    } else {
        write_file(dir.file(name + ".idx"), idx);
    }
    write_data(dir.file(name + ".dict"), data, shape.compressed);
    return dir.file(name + ".ifo");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLPOP_FIXTURES_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLPOP_FIXTURES_SANITIZED
#endif

// The result ends after the limits, with no program named: run_tool appends the tool's path and
// its arguments, which prlimit then runs.
std::vector<std::string> bounded_run(uint64_t memory_bytes, int cpu_seconds) {
#ifdef QUILLPOP_FIXTURES_SANITIZED
    // A limit of 60 seconds becomes --cpu=240 here.
    constexpr int sanitized_slowdown = 4;
    (void)memory_bytes;
    return {"/usr/bin/prlimit", "--cpu=" + std::to_string(sanitized_slowdown * cpu_seconds)};
#else
    return {"/usr/bin/prlimit", "--as=" + std::to_string(memory_bytes),
            "--cpu=" + std::to_string(cpu_seconds)};
#endif
}

ToolRun run_tool(const TempDir &dir, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment,
                 const std::vector<std::string> &launcher) {
    SpawnSpec spec;
    spec.argv = launcher;
    spec.argv.push_back(QUILLPOP_DICT_BINARY);
    spec.argv.insert(spec.argv.end(), arguments.begin(), arguments.end());
    // With no launcher the first argument is the tool itself; with one it is the launcher, which
    // finds the tool's path among its own arguments.
    spec.path = spec.argv.front();
    spec.environment = environment;
    const std::vector<std::string> sanitizer = sanitizer_environment();
    spec.environment.insert(spec.environment.end(), sanitizer.begin(), sanitizer.end());
    spec.working_directory = dir.path();
    // Beside the folder, so that the tool's output is all the folder holds.
    const std::string out = dir.path() + ".out";
    const std::string err = dir.path() + ".err";
    spec.stderr_path = err;
    spec.stdout_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (spec.stdout_fd < 0) throw std::runtime_error("cannot write " + out);
    ChildProcess tool(spec);
    // The child writes through its own copy of the descriptor, so the test's copy is no longer
    // needed once the child exists.
    close(spec.stdout_fd);
    const std::optional<int> status = tool.wait_for(tool_limit);
    // A braced list is evaluated from left to right, so a tool that outlasts the limit is stopped
    // before its output is read. Both files are read before they are removed below.
    ToolRun run{status ? *status : tool.stop(), read_file(out), read_file(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// The whole line must be equal; a line that merely contains the text does not count.
bool has_line(const std::string &path, const std::string &line) {
    const std::vector<std::string> lines = read_lines(path);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string first_shown(const std::string &dictionary, const std::string &selection) {
    QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
    ResultEntry *results = lookup_word(dictionary.c_str(), first).results;
    // The text is copied into a string before the list that owns it is freed. A selection without
    // results gives an empty string, which makes a test's comparison fail instead of crashing.
    std::string shown = results == nullptr ? "" : results->text;
    result_list_free(results);
    query_form_chain_free(first);
    return shown;
}
