// Looks along DICPATH as Hunspell does, and examines a file before anything reads it.
#include "dict/inflections/hunspell_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Tries each DICPATH folder in order, then judges a word file by its metadata alone. A folder
// counts when both files are readable, so an .aff without its .dic is passed over. Without DICPATH
// the default folder is the whole list.
bool find_hunspell_files(std::string_view name, HunspellFiles &found) {
    const char *path = std::getenv("DICPATH");
    const std::string folders = path != nullptr ? path : hunspell_folder;
    // For "/a:/b" start is 0, then 3, then 6, past the size of 5, which ends the loop even though
    // the last folder has no colon after it.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string base = folders.substr(start, end - start) + "/" + std::string(name);
        if (access((base + ".aff").c_str(), R_OK) == 0 &&
            access((base + ".dic").c_str(), R_OK) == 0) {
            found = {base + ".aff", base + ".dic"};
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string word_file_fault(const std::string &path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (static_cast<uint64_t>(status.st_size) > max_word_file_bytes) {
        return "larger than " + std::to_string(max_word_file_bytes) + " bytes";
    }
    return {};
}
