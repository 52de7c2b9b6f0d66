// Fixed texts of quillpop-dict's commands: the usage, misuse of the command line, and the
// formats of the lines that a build, install or check writes.
#pragma once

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

// Misuse of the command line.
constexpr char no_command_text[] = "a command is needed";
constexpr char unknown_command_format[] = "unknown command %s";
constexpr char unknown_option_format[] = "unknown option %s";
constexpr char needs_value_format[] = "%s needs a value";
constexpr char needs_size_format[] = "%s needs a size in bytes, such as 4G or 500M, not %s";
constexpr char language_name_text[] =
    "--language takes a Hunspell name: ll or ll_CC, such as it or pt_BR";
constexpr char build_needs_source_text[] = "build needs at least one SOURCE";
constexpr char build_needs_output_text[] = "build needs -o FILE";
constexpr char check_needs_file_text[] = "check needs one FILE";

// A build's end: the summary, a build of nothing, a dictionary past --max-output.
constexpr char summary_format[] = "%s: %s";
constexpr char for_inflected_forms_text[] = " for inflected forms";
constexpr char not_utf8_left_out_text[] = " not UTF-8 left out";
constexpr char left_out_text[] = " left out";
constexpr char other_headword_keys_tail[] = " of another word filed under its article's headword";
constexpr char no_lines_format[] = "%s: no lines from %s; nothing written";
constexpr char over_limit_format[] = "%s: %s";
constexpr char no_install_source_format[] = "%s: %s; install the %s package or name a SOURCE";

// What check prints on standard output.
constexpr char check_problem_format[] = "%s: %s\n";
constexpr char check_total_format[] = "%s: %s, %s\n";
constexpr char sound_text[] = "sound";
