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

constexpr char usage_text[] =
    "Usage: quillpop-dict build [--codeset NAME] [--[no-]inflections] [--language LL_CC]\n"
    "                           [--max-output SIZE] SOURCE... -o FILE\n"
    "       quillpop-dict check [--codeset NAME] FILE\n"
    "       quillpop-dict install [--codeset NAME] [--[no-]inflections] [--language LL_CC]\n"
    "                             [--max-output SIZE] [SOURCE...]\n"
    "A SOURCE is a dictd NAME.index, a StarDict NAME.ifo or a text file of\n"
    "headword<TAB>definition lines. WordNet gets lines for inflected forms\n"
    "unless --no-inflections; --inflections gives them to every SOURCE.\n"
    "A SOURCE in another language (FreeDict's deu-eng, ita-eng, pol-eng ...,\n"
    "or --language it_IT) gets them from its Hunspell dictionary.\n"
    "A dictionary of more than --max-output bytes (4G unless given; K, M and G\n"
    "count 1024, 1024^2 and 1024^3) is refused before it is written.\n";

// Reports misuse, saying what is wrong, and returns Command::misuse.
CommandLine parse_command_line(int argc, char *const argv[]);
