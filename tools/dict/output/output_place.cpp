// Walks the output path one component at a time and refuses another user's link in a sticky
// folder that everyone may write, wherever it stands.
#include "dict/output/output_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int max_link_hops = 40;  // as the kernel allows

// The components still to walk, the next one last.
struct Walk {
    std::vector<std::string> pending;
    std::string shown;  // the path walked so far, as the user would name it
    int hops = 0;
};

// A path's components pushed in front of those pending; a trailing slash names a folder.
void push_path(Walk &walk, const std::string &path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (path.ends_with('/')) parts.emplace_back(".");
    walk.pending.insert(walk.pending.end(), parts.rbegin(), parts.rend());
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

bool fail(std::string &fault, int error) {
    fault = std::strerror(error);
    return false;
}

bool reopen(OutputPlace &place, int base, const char *name, int flags, std::string &fault) {
    const int opened = openat(base, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (opened < 0) return fail(fault, errno);
    close_place(place);
    place.folder = opened;
    return true;
}

// Puts the link's target in front of what is left to walk, from the folder that holds it.
bool follow_link(Walk &walk, OutputPlace &place, const std::string &name, const struct stat &link,
                 std::string &fault) {
    if (!may_follow(place.folder, link)) {
        fault = walk.shown + " is a symbolic link of " + owner_name(link.st_uid) +
                " in a sticky folder that everyone may write; name the file it leads to";
        return false;
    }
    if (++walk.hops > max_link_hops) return fail(fault, ELOOP);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(place.folder, name.c_str(), target.data(), target.size());
    if (length < 0) return fail(fault, errno);
    target.resize(length);
    walk.shown.resize(walk.shown.size() - name.size());
    if (target.starts_with('/')) {
        walk.shown = "/";
        if (!reopen(place, AT_FDCWD, "/", 0, fault)) return false;
    }
    push_path(walk, target);
    return true;
}

void note_shown(Walk &walk, const std::string &name) {
    if (!walk.shown.empty() && !walk.shown.ends_with('/')) walk.shown += '/';
    walk.shown += name;
}

// One folder on the way: never opened through a link, which is checked and followed instead.
bool step_into(Walk &walk, OutputPlace &place, const std::string &name, std::string &fault) {
    note_shown(walk, name);
    if (reopen(place, place.folder, name.c_str(), O_NOFOLLOW, fault)) return true;
    struct stat status;
    const int error = errno;
    if ((error != ENOTDIR && error != ELOOP) ||
        fstatat(place.folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(status.st_mode)) {
        return fail(fault, error);
    }
    return follow_link(walk, place, name, status, fault);
}

// The last component: the file itself, or a link that leads on.
bool step_onto(Walk &walk, OutputPlace &place, const std::string &name, std::string &fault) {
    note_shown(walk, name);
    place.name = name;
    if (fstatat(place.folder, name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
        place.exists = false;
        return errno == ENOENT || fail(fault, errno);
    }
    place.exists = true;
    if (S_ISLNK(place.status.st_mode)) return follow_link(walk, place, name, place.status, fault);
    if (S_ISREG(place.status.st_mode)) return true;
    fault = "not a regular file; name another output";
    return false;
}

}  // namespace

bool find_place(const std::string &path, OutputPlace &place, std::string &fault) {
    Walk walk;
    if (!reopen(place, AT_FDCWD, path.starts_with('/') ? "/" : ".", 0, fault)) return false;
    if (path.starts_with('/')) walk.shown = "/";
    push_path(walk, path);
    if (walk.pending.empty()) walk.pending.emplace_back(".");
    while (!walk.pending.empty()) {
        const std::string name = walk.pending.back();
        walk.pending.pop_back();
        // A link at the end puts its target's components in front, the last of them next.
        const bool sound = walk.pending.empty() ? step_onto(walk, place, name, fault)
                                                : step_into(walk, place, name, fault);
        if (!sound) return false;
    }
    return true;
}

void close_place(OutputPlace &place) {
    if (place.folder >= 0) close(place.folder);
    place.folder = -1;
}
