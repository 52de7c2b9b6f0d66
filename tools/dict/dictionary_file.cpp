// Writes the lines, each with its newline, so that a reader never sees half a dictionary.
#include "dict/dictionary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "dict/report.h"

namespace {

constexpr char temporary_suffix[] = ".XXXXXX";
constexpr size_t temporary_suffix_bytes = sizeof temporary_suffix - 1;
constexpr mode_t readable_by_all = 0666;
constexpr mode_t permission_bits = 07777;
constexpr int max_link_hops = 40;  // as the kernel allows
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file that a signal must remove; set and cleared with the signals blocked.
const char *volatile temporary_to_remove = nullptr;
struct sigaction earlier_actions[sizeof ending_signals / sizeof ending_signals[0]];

void remove_and_end(int signal_number) {
    if (temporary_to_remove != nullptr) unlink(temporary_to_remove);
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void block_ending_signals(bool block, sigset_t &saved) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : ending_signals) sigaddset(&set, signal_number);
    sigprocmask(block ? SIG_BLOCK : SIG_SETMASK, block ? &set : &saved, block ? &saved : nullptr);
}

void guard_temporary(const char *temporary) {
    temporary_to_remove = temporary;
    struct sigaction action = {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], &action, &earlier_actions[i]);
    }
}

void release_temporary() {
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], &earlier_actions[i], nullptr);
    }
    temporary_to_remove = nullptr;
}

std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The end of the chain of symbolic links that starts at path; false on a loop or a read error.
bool link_target(const std::string &path, std::string &target) {
    target = path;
    for (int hop = 0; hop < max_link_hops; ++hop) {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(length);
        if (!link.starts_with('/')) link.insert(0, folder_of(target));
        target = link;
    }
    errno = ELOOP;
    return false;
}

// What is wrong with writing to target, or nullptr; status holds what it replaces, if any.
const char *target_fault(const std::string &target, struct stat &status, bool &exists) {
    exists = stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return std::strerror(errno);
    if (exists && !S_ISREG(status.st_mode)) return "not a regular file; name another output";
    return nullptr;
}

// beside.XXXXXX in the target's folder, the name cut to fit the longest a folder allows.
std::string temporary_name(const std::string &target) {
    const std::string folder = folder_of(target);
    std::string name = target.substr(folder.size());
    name.resize(std::min(name.size(), static_cast<size_t>(NAME_MAX) - temporary_suffix_bytes));
    return folder + name + temporary_suffix;
}

// mkstemp makes the file private; a new dictionary is for everyone the umask allows, and a
// replaced one keeps its owner, where that is allowed, and its mode.
void set_mode(int descriptor, bool replacing, const struct stat &replaced) {
    if (replacing) {
        if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
            [[maybe_unused]] const int group_only = fchown(descriptor, -1, replaced.st_gid);
        }
        fchmod(descriptor, replaced.st_mode & permission_bits);
        return;
    }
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

// Writes and renames the temporary file; errno tells why when false.
bool write_and_rename(int descriptor, const std::string &temporary, const std::string &target,
                      const std::vector<std::string> &lines) {
    FILE *file = fdopen(descriptor, "w");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return false;
    }
    bool written = write_lines(file, lines);
    const int error = errno;
    if (std::fclose(file) != 0 && written) return false;
    if (!written) {
        errno = error;
        return false;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

bool check_output(const std::string &path, const std::vector<InputFile> &inputs) {
    std::string target;
    struct stat status;
    bool exists = false;
    const char *fault =
        link_target(path, target) ? target_fault(target, status, exists) : std::strerror(errno);
    if (fault != nullptr) {
        report_error("cannot write %s: %s", path.c_str(), fault);
        return false;
    }
    for (const InputFile &input : inputs) {
        if (!exists || input.device != status.st_dev || input.inode != status.st_ino) continue;
        report_error("cannot write %s: it is %s, a source; name another output", path.c_str(),
                     input.path.c_str());
        return false;
    }
    return true;
}

bool write_dictionary(const std::string &path, const std::vector<std::string> &lines) {
    std::string target;
    struct stat replaced;
    bool replacing = false;
    if (!check_output(path, {}) || !link_target(path, target)) return false;
    target_fault(target, replaced, replacing);
    std::string temporary = temporary_name(target);
    sigset_t saved;
    block_ending_signals(true, saved);
    const int descriptor = mkstemp(temporary.data());
    const int open_error = errno;
    if (descriptor >= 0) guard_temporary(temporary.c_str());
    block_ending_signals(false, saved);
    if (descriptor < 0) {
        report_error("cannot write %s: %s", path.c_str(), std::strerror(open_error));
        return false;
    }
    set_mode(descriptor, replacing, replaced);
    const bool written = write_and_rename(descriptor, temporary, target, lines);
    const int error = errno;
    if (!written) unlink(temporary.c_str());
    block_ending_signals(true, saved);
    release_temporary();
    block_ending_signals(false, saved);
    if (!written) report_error("cannot write %s: %s", path.c_str(), std::strerror(error));
    return written;
}
