// Writes the lines, each with its newline, so that a reader never sees half a dictionary.
#include "dict/dictionary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dict/report.h"

namespace {

constexpr char temporary_suffix[] = ".XXXXXX";
constexpr mode_t readable_by_all = 0666;

// mkstemp makes the file private; a dictionary is for everyone the umask allows.
void make_readable(int descriptor) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, readable_by_all & ~mask);
}

bool write_lines(FILE *file, const std::vector<std::string> &lines) {
    for (const std::string &line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fputc('\n', file) == EOF) return false;
    }
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

}  // namespace

bool write_dictionary(const std::string &path, const std::vector<std::string> &lines) {
    std::string temporary = path + temporary_suffix;
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        report_error("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    make_readable(descriptor);
    FILE *file = fdopen(descriptor, "w");
    bool written = file != nullptr && write_lines(file, lines);
    int error = errno;
    if (file == nullptr) {
        close(descriptor);
    } else if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        report_error("cannot write %s: %s", path.c_str(), std::strerror(error));
    }
    return written;
}
