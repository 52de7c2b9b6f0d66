// quillpop-dict: builds, checks and installs the dictionary files that quillpop reads.
#include <cstdio>
#include <new>

#include "dict/command/command_line.h"
#include "dict/command/commands.h"
#include "dict/command/messages.h"
#include "dict/common/report.h"

namespace {

int run(int argc, char *argv[]) {
    const CommandLine line = parse_command_line(argc, argv);
    switch (line.command) {
        case Command::build:
            return run_build(line);
        case Command::check:
            return run_check(line);
        case Command::install:
            return run_install(line);
        case Command::help:
            std::fputs(usage_text, stdout);
            return 0;
        case Command::misuse:
            break;
    }
    std::fputs(usage_text, stderr);
    return exit_misuse_status;
}

}  // namespace

// The readers report their own allocation failures, naming the source; this catches the rest.
int main(int argc, char *argv[]) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        report("%s", out_of_memory_text);
        return exit_failure_status;
    }
}
