// The real programs and data that tests use beside Quillpop, and the one rule for a missing one:
// the test skips, naming the package that gives it; in CI, which installs every package, it fails.
#pragma once
#include <gtest/gtest.h>

#include <string>

// The path of PROGRAM in the first folder of PATH that holds it, or empty.
std::string find_program(const std::string &program);
bool readable_file(const std::string &path);
// Whether this run is CI's (CI is set), where nothing may be missing.
bool peers_required();
std::string missing_peer(const std::string &peer, const std::string &package);

// Ends the test (or SetUp) at once when PRESENT is false: a skip, or a failure in CI.
#define REQUIRE_PEER(present, peer, package)                                   \
    do {                                                                       \
        if (!(present)) {                                                      \
            if (peers_required()) GTEST_FAIL() << missing_peer(peer, package); \
            GTEST_SKIP() << missing_peer(peer, package);                       \
        }                                                                      \
    } while (false)
#define REQUIRE_PROGRAM(program, package) \
    REQUIRE_PEER(!find_program(program).empty(), program, package)
#define REQUIRE_FILE(path, package) REQUIRE_PEER(readable_file(path), path, package)
