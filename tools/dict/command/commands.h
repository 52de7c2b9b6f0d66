// The three commands of quillpop-dict; each returns the process's exit status.
#pragma once
#include <string>
#include <vector>

#include "dict/command/command_line.h"

constexpr int exit_failure_status = 1;
constexpr int exit_misuse_status = 2;
// What install builds from when no source is named: Debian's dict-wn package.
constexpr char default_install_source[] = "/usr/share/dictd/wn.index";
constexpr char default_install_package[] = "dict-wn";

// Which sources get lines for their inflected forms, and the language of those not in English
// (empty: each one's own, where its name or info article tells).
struct BuildChoice {
    InflectionChoice inflections;
    std::string language;
};

// codeset empty: the lines stay in UTF-8, the encoding of the sources.
int build_dictionary(const std::vector<std::string> &sources, const std::string &output,
                     const std::string &codeset, const BuildChoice &choice);
int run_build(const CommandLine &line);
int run_check(const CommandLine &line);
int run_install(const CommandLine &line);
