// Preloaded into quillpop and quillpop-dict: a path that begins with QUILLPOP_E2E_PATH_FROM is
// taken to begin with QUILLPOP_E2E_PATH_TO instead, in every call that the program's reading and
// the tool's writing of a dictionary make, so that the default dictionary of a locale can be
// installed and read in a test's own folder and the real one is never touched. The tool writes
// through a folder it holds open (openat, fstatat, linkat, renameat, unlinkat): a name in a
// folder counts by the folder's path, and a file without a name (O_TMPFILE) made in the folder
// of the path is made in the folder of the path it is taken to.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t temporary_suffix_bytes = 6;  // the XXXXXX of mkstemp

// A path in a buffer of the caller's: the redirected one, or the path itself.
class Path {
  public:
    explicit Path(const char *path) : path_(path) {
        const char *from = std::getenv("QUILLPOP_E2E_PATH_FROM");
        const char *to = std::getenv("QUILLPOP_E2E_PATH_TO");
        if (path == nullptr || from == nullptr || to == nullptr) return;
        const size_t from_bytes = std::strlen(from);
        if (std::strncmp(path, from, from_bytes) != 0) return;
        if (std::snprintf(buffer_, sizeof buffer_, "%s%s", to, path + from_bytes) <
            static_cast<int>(sizeof buffer_)) {
            path_ = buffer_;
        }
    }
    const char *get() const { return path_; }
    char *buffer() { return buffer_; }
    bool redirected() const { return path_ == buffer_; }

  private:
    const char *path_;
    char buffer_[PATH_MAX];
};

// A name in the folder open as descriptor: redirected, it is an absolute path (and the folder is
// then AT_FDCWD, which openat and the like ignore for one).
class PathAt {
  public:
    PathAt(int folder, const char *name) : folder_(folder), path_(name) {
        if (name == nullptr || name[0] == '/' || folder == AT_FDCWD) {
            redirect(name);
            return;
        }
        char link[64];
        char folder_path[PATH_MAX];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
        const ssize_t length = ::readlink(link, folder_path, sizeof folder_path - 1);
        if (length <= 0) return;
        folder_path[length] = '\0';
        if (std::snprintf(joined_, sizeof joined_, "%s/%s", folder_path, name) <
            static_cast<int>(sizeof joined_)) {
            redirect(joined_);
        }
    }
    int folder() const { return folder_; }
    const char *get() const { return path_; }

  private:
    void redirect(const char *path) {
        const Path redirected(path);
        if (!redirected.redirected()) return;
        std::snprintf(buffer_, sizeof buffer_, "%s", redirected.get());
        folder_ = AT_FDCWD;
        path_ = buffer_;
    }
    int folder_;
    const char *path_;
    char joined_[PATH_MAX];
    char buffer_[PATH_MAX];
};

// The folder of the path, as the text before its last slash.
std::string folder_of(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash == nullptr ? std::string(".") : std::string(path, slash);
}

// The folder that an unnamed file made in folder (with name "." or its own path) goes to.
std::string unnamed_folder(int folder, const char *name) {
    const char *from = std::getenv("QUILLPOP_E2E_PATH_FROM");
    const char *to = std::getenv("QUILLPOP_E2E_PATH_TO");
    if (from == nullptr || to == nullptr) return {};
    char link[64];
    char folder_path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    const ssize_t length = ::readlink(link, folder_path, sizeof folder_path - 1);
    if (length <= 0 || std::strcmp(name, ".") != 0) return {};
    folder_path[length] = '\0';
    return folder_of(from) == folder_path ? folder_of(to) : std::string();
}

template <typename Function>
Function real(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" FILE *fopen(const char *path, const char *mode) {
    static auto real_fopen = real<FILE *(*)(const char *, const char *)>("fopen");
    return real_fopen(Path(path).get(), mode);
}

extern "C" int stat(const char *path, struct stat *status) noexcept {
    static auto real_stat = real<int (*)(const char *, struct stat *)>("stat");
    return real_stat(Path(path).get(), status);
}

extern "C" int lstat(const char *path, struct stat *status) noexcept {
    static auto real_lstat = real<int (*)(const char *, struct stat *)>("lstat");
    return real_lstat(Path(path).get(), status);
}

extern "C" ssize_t readlink(const char *path, char *link, size_t size) noexcept {
    static auto real_readlink = real<ssize_t (*)(const char *, char *, size_t)>("readlink");
    return real_readlink(Path(path).get(), link, size);
}

extern "C" int rename(const char *from, const char *to) noexcept {
    static auto real_rename = real<int (*)(const char *, const char *)>("rename");
    return real_rename(Path(from).get(), Path(to).get());
}

extern "C" int unlink(const char *path) noexcept {
    static auto real_unlink = real<int (*)(const char *)>("unlink");
    return real_unlink(Path(path).get());
}

// The caller's template receives the name's random part, so that its later calls find the file.
extern "C" int mkstemp(char *name_template) {
    static auto real_mkstemp = real<int (*)(char *)>("mkstemp");
    Path path(name_template);
    if (!path.redirected()) return real_mkstemp(name_template);
    const int descriptor = real_mkstemp(path.buffer());
    const size_t length = std::strlen(name_template);
    if (descriptor >= 0 && length >= temporary_suffix_bytes) {
        std::memcpy(name_template + length - temporary_suffix_bytes,
                    path.buffer() + std::strlen(path.buffer()) - temporary_suffix_bytes,
                    temporary_suffix_bytes);
    }
    return descriptor;
}

extern "C" int openat(int folder, const char *name, int flags, ...) {
    static auto real_openat = real<int (*)(int, const char *, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        const std::string redirected = unnamed_folder(folder, name);
        if (!redirected.empty()) return real_openat(AT_FDCWD, redirected.c_str(), flags, mode);
    }
    const PathAt path(folder, name);
    return real_openat(path.folder(), path.get(), flags, mode);
}

// The new name is redirected; the file linked is a descriptor, by itself or in /proc.
extern "C" int linkat(int from_folder, const char *from, int to_folder, const char *to,
                      int flags) noexcept {
    static auto real_linkat = real<int (*)(int, const char *, int, const char *, int)>("linkat");
    const PathAt to_path(to_folder, to);
    return real_linkat(from_folder, from, to_path.folder(), to_path.get(), flags);
}

extern "C" int fstatat(int folder, const char *name, struct stat *status, int flags) noexcept {
    static auto real_fstatat = real<int (*)(int, const char *, struct stat *, int)>("fstatat");
    const PathAt path(folder, name);
    return real_fstatat(path.folder(), path.get(), status, flags);
}

extern "C" ssize_t readlinkat(int folder, const char *name, char *link, size_t size) noexcept {
    static auto real_readlinkat =
        real<ssize_t (*)(int, const char *, char *, size_t)>("readlinkat");
    const PathAt path(folder, name);
    return real_readlinkat(path.folder(), path.get(), link, size);
}

extern "C" int renameat(int from_folder, const char *from, int to_folder, const char *to) noexcept {
    static auto real_renameat = real<int (*)(int, const char *, int, const char *)>("renameat");
    const PathAt from_path(from_folder, from);
    const PathAt to_path(to_folder, to);
    return real_renameat(from_path.folder(), from_path.get(), to_path.folder(), to_path.get());
}

extern "C" int unlinkat(int folder, const char *name, int flags) noexcept {
    static auto real_unlinkat = real<int (*)(int, const char *, int)>("unlinkat");
    const PathAt path(folder, name);
    return real_unlinkat(path.folder(), path.get(), flags);
}
