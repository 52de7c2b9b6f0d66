// What the fuzz targets of quillpop-dict share: files made from the input in a folder of the
// process's own, the tool's messages kept off standard error, and the invariants of the lines.
#pragma once
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/control_byte.h"
#include "base/line_limit.h"
#include "dict/output/line_set.h"
#include "fuzz_input.h"

// A folder of this process's own, in memory where the system has /dev/shm, since a file
// system on disk costs more per input than the readers; each input first removes the files
// of the last.
class FuzzFiles {
  public:
    explicit FuzzFiles(std::vector<std::string> names)
        : folder_(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                  "/quillpop-dict-fuzz-" + std::to_string(getpid())),
          names_(std::move(names)) {
        mkdir(folder_.c_str(), 0700);
        for (const std::string &name : names_) std::remove(path(name).c_str());
    }
    ~FuzzFiles() {
        for (const std::string &name : names_) std::remove(path(name).c_str());
        rmdir(folder_.c_str());
    }
    FuzzFiles(const FuzzFiles &) = delete;
    FuzzFiles &operator=(const FuzzFiles &) = delete;

    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    void write(const std::string &name, const std::string &bytes) const {
        FILE *file = std::fopen(path(name).c_str(), "wb");
        FUZZ_CHECK(file != nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    void write_gzip(const std::string &name, const std::string &bytes) const {
        gzFile file = gzopen(path(name).c_str(), "wb");
        FUZZ_CHECK(file != nullptr);
        if (!bytes.empty()) gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(file);
    }

  private:
    std::string folder_;
    std::vector<std::string> names_;
};

// The tool reports each fault of a source on standard error; the fuzzer's own reports and the
// sanitizers' go there too, so the tool's are sent elsewhere while a reader runs.
class QuietReports {
  public:
    QuietReports() : saved_(stderr) {
        static FILE *const null = std::fopen("/dev/null", "w");
        stderr = null;
    }
    ~QuietReports() { stderr = saved_; }
    QuietReports(const QuietReports &) = delete;
    QuietReports &operator=(const QuietReports &) = delete;

  private:
    FILE *saved_;
};

// What the lookup needs of every line written: sorted and unique, one line with a tab after a
// headword that is not empty and holds no control byte, no NUL, and within the line limit.
inline void check_lines(LineSet &set) {
    sort_lines(set);
    for (size_t i = 0; i < set.lines.size(); ++i) {
        const std::string_view line = set.lines[i];
        FUZZ_CHECK(i == 0 || set.lines[i - 1] < line);
        FUZZ_CHECK(line.find('\0') == std::string::npos);
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(line.size() + 1 <= static_cast<size_t>(max_line_bytes));
        const size_t tab = line.find('\t');
        FUZZ_CHECK(tab != std::string::npos && tab > 0);
        for (size_t at = 0; at < tab; ++at) {
            FUZZ_CHECK(!is_control_byte(static_cast<unsigned char>(line[at])));
        }
    }
}
