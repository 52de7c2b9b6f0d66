// Writes the lines, each with its newline, so that a reader never sees half a dictionary.
#include "dict/output/dictionary_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "dict/common/report.h"

namespace {

constexpr size_t temporary_suffix_bytes = sizeof ".XXXXXX" - 1;
constexpr int max_temporary_attempts = 100;
constexpr mode_t readable_by_all = 0666;
constexpr mode_t permission_bits = 07777;
constexpr int max_link_hops = 40;  // as the kernel allows
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The file that is written: a name in a folder held open, so that the links that led there
// are resolved once.
struct OutputPlace {
    int folder = -1;
    std::string name;
    bool exists = false;
    struct stat status = {};  // of the file it replaces, when it exists
};

void close_place(OutputPlace &place) {
    if (place.folder >= 0) close(place.folder);
    place.folder = -1;
}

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

// A file size limit then fails the write with EFBIG, as a full disk does with ENOSPC.
void guard_temporary(int folder, const char *temporary) {
    temporary_folder = folder;
    temporary_to_remove = temporary;
    struct sigaction action = {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], &action, &earlier_actions[i]);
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

std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string owner_name(uid_t owner) {
    const struct passwd *entry = getpwuid(owner);
    return entry != nullptr ? entry->pw_name : "user " + std::to_string(owner);
}

// As the kernel's fs.protected_symlinks: a link in a sticky folder that everyone may write is
// followed only for its owner or when the folder's owner made it.
bool may_follow(int folder, const struct stat &link) {
    struct stat status;
    if (fstat(folder, &status) != 0) return false;
    const bool open_to_all = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !open_to_all || link.st_uid == geteuid() || link.st_uid == status.st_uid;
}

// Opens the folder that holds path, relative to base, and names the file within it.
bool open_folder(int base, const std::string &path, OutputPlace &place, std::string &fault) {
    const std::string folder = folder_of(path);
    const int opened =
        openat(base, folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        fault = std::strerror(errno);
        return false;
    }
    close_place(place);
    place.folder = opened;
    place.name = path.size() > folder.size() ? path.substr(folder.size()) : std::string(1, '.');
    return true;
}

// One step along a symbolic link, through the folder already open, so that nobody can swap
// the link between the check and the step.
bool follow_link(OutputPlace &place, const struct stat &link, std::string &shown,
                 std::string &fault) {
    if (!may_follow(place.folder, link)) {
        fault = shown + " is a symbolic link of " + owner_name(link.st_uid) +
                " in a sticky folder that everyone may write; name the file it leads to";
        return false;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length =
        readlinkat(place.folder, place.name.c_str(), target.data(), target.size());
    if (length < 0) {
        fault = std::strerror(errno);
        return false;
    }
    target.resize(length);
    shown = target;
    return open_folder(place.folder, target, place, fault);
}

// Resolves the chain of links once; the place then names the file that is written.
bool find_place(const std::string &path, OutputPlace &place, std::string &fault) {
    if (!open_folder(AT_FDCWD, path, place, fault)) return false;
    std::string shown = path;
    for (int hop = 0; hop < max_link_hops; ++hop) {
        if (fstatat(place.folder, place.name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
            place.exists = false;
            if (errno == ENOENT) return true;
            fault = std::strerror(errno);
            return false;
        }
        place.exists = true;
        if (!S_ISLNK(place.status.st_mode)) {
            if (S_ISREG(place.status.st_mode)) return true;
            fault = "not a regular file; name another output";
            return false;
        }
        if (!follow_link(place, place.status, shown, fault)) return false;
    }
    fault = std::strerror(ELOOP);
    return false;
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
int create_temporary(const OutputPlace &place, std::string &temporary) {
    for (int attempt = 0; attempt < max_temporary_attempts; ++attempt) {
        if (!temporary_name(place.name, temporary)) return -1;
        const int descriptor = openat(place.folder, temporary.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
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

bool write_lines(FILE *file, const std::vector<std::string> &lines) {
    for (const std::string &line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fputc('\n', file) == EOF) return false;
    }
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// Writes and renames the temporary file; errno tells why when false.
bool write_and_rename(int descriptor, const std::string &temporary, const OutputPlace &place,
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
    return renameat(place.folder, temporary.c_str(), place.folder, place.name.c_str()) == 0;
}

// Reports what keeps the output from being written, and returns false.
bool place_output(const std::string &path, const std::vector<InputFile> &inputs,
                  OutputPlace &place) {
    std::string fault;
    if (!find_place(path, place, fault)) {
        report_error("cannot write %s: %s", path.c_str(), fault.c_str());
        return false;
    }
    for (const InputFile &input : inputs) {
        if (!place.exists || input.device != place.status.st_dev ||
            input.inode != place.status.st_ino) {
            continue;
        }
        report_error("cannot write %s: it is %s, a source; name another output", path.c_str(),
                     input.path.c_str());
        return false;
    }
    return true;
}

bool write_at(const std::string &path, const OutputPlace &place,
              const std::vector<std::string> &lines) {
    std::string temporary;
    sigset_t saved;
    block_ending_signals(true, saved);
    const int descriptor = create_temporary(place, temporary);
    const int open_error = errno;
    if (descriptor >= 0) guard_temporary(place.folder, temporary.c_str());
    block_ending_signals(false, saved);
    if (descriptor < 0) {
        report_error("cannot write %s: %s", path.c_str(), std::strerror(open_error));
        return false;
    }
    set_mode(descriptor, place);
    const bool written = write_and_rename(descriptor, temporary, place, lines);
    const int error = errno;
    if (!written) unlinkat(place.folder, temporary.c_str(), 0);
    block_ending_signals(true, saved);
    release_temporary();
    block_ending_signals(false, saved);
    if (!written) report_error("cannot write %s: %s", path.c_str(), std::strerror(error));
    return written;
}

}  // namespace

bool check_output(const std::string &path, const std::vector<InputFile> &inputs) {
    OutputPlace place;
    const bool sound = place_output(path, inputs, place);
    close_place(place);
    return sound;
}

bool write_dictionary(const std::string &path, const std::vector<std::string> &lines,
                      const std::vector<InputFile> &inputs) {
    OutputPlace place;
    const bool written = place_output(path, inputs, place) && write_at(path, place, lines);
    close_place(place);
    return written;
}
