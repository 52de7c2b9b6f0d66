// The tool's command line: a command, its files and the --codeset and -o options.
#pragma once
#include <string>
#include <vector>

#include "dict/inflections/inflection_sources.h"
#include "dict/output/line_set.h"

enum class Command { build, check, install, help, misuse };

struct CommandLine {
    Command command = Command::misuse;
    std::vector<std::string> files;  // sources of build and install, the file to check
    std::string output;              // -o of build
    std::string codeset;             // --codeset, empty when not given
    InflectionChoice inflections = InflectionChoice::wordnet;  // --inflections, --no-inflections
    std::string language;  // --language of build and install: the sources' language, "de_DE"
    int64_t max_output_bytes = default_max_output_bytes;  // --max-output of build and install
};

// Reports misuse, saying what is wrong, and returns Command::misuse.
CommandLine parse_command_line(int argc, char *const argv[]);
