// Finding the tests' real peers, and the reason a test gives when one is missing.
#include "peers.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

// Answers whether a peer is there and what to say if not: programs are sought through PATH in
// order, files are tested for reading, and the environment decides how strict the run is. An unset
// PATH finds nothing.
std::string find_program(const std::string &program) {
    const char *path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty folder between colons means the current one.
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    }
    return "";
}

bool readable_file(const std::string &path) {
    return access(path.c_str(), R_OK) == 0;
}

bool peers_required() {
    const char *ci = std::getenv("CI");
    // CI set to nothing counts as unset.
    return ci != nullptr && *ci != '\0';
}

std::string missing_peer(const std::string &peer, const std::string &package) {
    return peer + " is missing: install " + package;
}
