// The three commands of quillpop-dict; each returns the process's exit status.
#pragma once
#include "dict/command/command_line.h"

constexpr int exit_failure_status = 1;
constexpr int exit_misuse_status = 2;
// What install builds from when no source is named: Debian's dict-wn package.
constexpr char default_install_source[] = "/usr/share/dictd/wn.index";
constexpr char default_install_package[] = "dict-wn";

int run_build(const CommandLine &line);
int run_check(const CommandLine &line);
int run_install(const CommandLine &line);
