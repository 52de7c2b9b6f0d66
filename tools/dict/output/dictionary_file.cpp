// Writes the lines, each with its newline, so that a reader never sees half a dictionary.
#include "dict/output/dictionary_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "dict/common/report.h"
#include "dict/output/output_place.h"

namespace {

constexpr size_t temporary_suffix_bytes = sizeof ".XXXXXX" - 1;
constexpr int max_temporary_attempts = 100;
constexpr mode_t readable_by_all = 0666;
constexpr mode_t permission_bits = 07777;
// Those whose default ends the process and that another process may send; a file size limit
// is met apart, by failing the write.
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,  SIGUSR2,
                                  SIGALRM, SIGPIPE, SIGXCPU, SIGPROF, SIGVTALRM};

// The file being written: without a name until it is whole where the file system allows it,
// so that not even SIGKILL leaves it behind; else NAME.XXXXXX, of the tool's own.
struct Temporary {
    int descriptor = -1;
    std::string name;  // empty while it has none
};

// The temporary file that a signal must remove; set and cleared with the signals blocked.
volatile int temporary_folder = -1;
const char *volatile temporary_to_remove = nullptr;
struct sigaction earlier_actions[std::size(ending_signals)];
struct sigaction earlier_file_size_action;

void remove_and_end(int signal_number) {
    if (temporary_to_remove != nullptr) unlinkat(temporary_folder, temporary_to_remove, 0);
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void block_ending_signals(bool block, sigset_t &saved) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : ending_signals) sigaddset(&set, signal_number);
    sigprocmask(block ? SIG_BLOCK : SIG_SETMASK, block ? &set : &saved, block ? &saved : nullptr);
}

// A signal that the tool was started to ignore, as under nohup, stays ignored. A file size
// limit then fails the write with EFBIG, as a full disk does with ENOSPC.
void guard_temporary(int folder) {
    temporary_folder = folder;
    struct sigaction action = {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], nullptr, &earlier_actions[i]);
        if (earlier_actions[i].sa_handler != SIG_IGN) {
            sigaction(ending_signals[i], &action, nullptr);
        }
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &earlier_file_size_action);
}

void release_temporary() {
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], &earlier_actions[i], nullptr);
    }
    sigaction(SIGXFSZ, &earlier_file_size_action, nullptr);
    temporary_to_remove = nullptr;
}

// NAME.XXXXXX beside the target, the name cut to fit the longest a folder allows; false, with
// errno set, when no random bytes could be had.
bool temporary_name(const std::string &target, std::string &name) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[temporary_suffix_bytes - 1];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
    name = target.substr(0, static_cast<size_t>(NAME_MAX) - temporary_suffix_bytes) + '.';
    for (const unsigned char byte : random) name += letters[byte % (sizeof letters - 1)];
    return true;
}

// A new file of the tool's own, never one that someone made there first.
bool create_named(const OutputPlace &place, Temporary &temporary) {
    for (int attempt = 0; attempt < max_temporary_attempts; ++attempt) {
        if (!temporary_name(place.name, temporary.name)) return false;
        temporary.descriptor = openat(place.folder, temporary.name.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (temporary.descriptor >= 0) {
            temporary_to_remove = temporary.name.c_str();
            return true;
        }
        if (errno != EEXIST) break;
    }
    temporary.name.clear();
    return false;
}

// Unnamed where the file system makes such files, else named.
bool create_temporary(const OutputPlace &place, Temporary &temporary) {
    temporary.descriptor = openat(place.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (temporary.descriptor >= 0) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    return create_named(place, temporary);
}

// Without the right to link a descriptor itself, only its name in /proc links it.
bool link_descriptor(int descriptor, int folder, const std::string &name) {
    if (linkat(descriptor, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string proc_name = "/proc/self/fd/" + std::to_string(descriptor);
    return linkat(AT_FDCWD, proc_name.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The whole file gets its name only now, for the rename that follows.
bool name_temporary(const OutputPlace &place, Temporary &temporary) {
    if (!temporary.name.empty()) return true;
    sigset_t saved;
    block_ending_signals(true, saved);
    bool named = false;
    for (int attempt = 0; attempt < max_temporary_attempts && !named; ++attempt) {
        if (!temporary_name(place.name, temporary.name)) break;
        named = link_descriptor(temporary.descriptor, place.folder, temporary.name);
        if (!named && errno != EEXIST) break;
    }
    const int error = errno;
    if (named) temporary_to_remove = temporary.name.c_str();
    if (!named) temporary.name.clear();
    block_ending_signals(false, saved);
    errno = error;
    return named;
}

// The temporary is private; a new dictionary is for everyone the umask allows, and a replaced
// one keeps its owner, where that is allowed, and its mode.
void set_mode(int descriptor, const OutputPlace &place) {
    if (place.exists) {
        if (fchown(descriptor, place.status.st_uid, place.status.st_gid) != 0) {
            [[maybe_unused]] const int group_only = fchown(descriptor, -1, place.status.st_gid);
        }
        fchmod(descriptor, place.status.st_mode & permission_bits);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, readable_by_all & ~mask);
}

struct Writing {
    FILE *file;
    int64_t lines = 0;
    int64_t bytes = 0;
};

bool write_line(void *context, std::string_view line) {
    auto &writing = *static_cast<Writing *>(context);
    ++writing.lines;
    writing.bytes += static_cast<int64_t>(line.size()) + 1;
    return std::fwrite(line.data(), 1, line.size(), writing.file) == line.size() &&
           std::fputc('\n', writing.file) != EOF;
}

bool write_lines(FILE *file, LineSet &set) {
    Writing writing{file, 0, 0};
    if (!merge_lines(set.runs, set.lines, write_line, &writing)) return false;
    set.written_lines = writing.lines;
    set.written_bytes = writing.bytes;
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// Writes, names and renames the temporary file; errno tells why when false.
bool write_and_rename(Temporary &temporary, const OutputPlace &place, LineSet &set) {
    FILE *file = fdopen(temporary.descriptor, "w");
    if (file == nullptr) {
        const int error = errno;
        close(temporary.descriptor);
        errno = error;
        return false;
    }
    const bool written = write_lines(file, set) && name_temporary(place, temporary);
    const int error = errno;
    if (std::fclose(file) != 0 && written) return false;
    if (!written) {
        errno = error;
        return false;
    }
    return renameat(place.folder, temporary.name.c_str(), place.folder, place.name.c_str()) == 0;
}

// Reports what keeps the output from being written, and returns false.
bool place_output(const std::string &path, const std::vector<InputFile> &inputs,
                  OutputPlace &place) {
    std::string fault;
    if (!find_place(path, place, fault)) {
        report("cannot write %s: %s", path.c_str(), fault.c_str());
        return false;
    }
    for (const InputFile &input : inputs) {
        if (!place.exists || input.device != place.status.st_dev ||
            input.inode != place.status.st_ino) {
            continue;
        }
        report("cannot write %s: it is %s, a source; name another output", path.c_str(),
               input.path.c_str());
        return false;
    }
    return true;
}

bool write_at(const std::string &path, const OutputPlace &place, LineSet &set) {
    Temporary temporary;
    sigset_t saved;
    block_ending_signals(true, saved);
    guard_temporary(place.folder);
    const bool created = create_temporary(place, temporary);
    const int open_error = errno;
    block_ending_signals(false, saved);
    bool written = created;
    int error = open_error;
    if (created) {
        set_mode(temporary.descriptor, place);
        written = write_and_rename(temporary, place, set);
        error = errno;
        if (!written && !temporary.name.empty()) unlinkat(place.folder, temporary.name.c_str(), 0);
    }
    block_ending_signals(true, saved);
    release_temporary();
    block_ending_signals(false, saved);
    if (!written) report("cannot write %s: %s", path.c_str(), std::strerror(error));
    return written;
}

}  // namespace

int open_output_folder(const std::string &path, const std::vector<InputFile> &inputs) {
    OutputPlace place;
    if (!place_output(path, inputs, place)) {
        close_place(place);
        return -1;
    }
    return place.folder;
}

bool write_dictionary(const std::string &path, LineSet &set) {
    OutputPlace place;
    const bool written = place_output(path, set.inputs, place) && write_at(path, place, set);
    close_place(place);
    return written;
}
