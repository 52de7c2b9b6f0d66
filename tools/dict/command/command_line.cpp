// Reads the command and its arguments; options may stand anywhere after the command.
#include "dict/command/command_line.h"

#include <string_view>

#include "dict/command/messages.h"
#include "dict/common/report.h"
#include "dict/inflections/languages.h"

namespace {

constexpr std::string_view codeset_option = "--codeset";
constexpr std::string_view inflections_option = "--inflections";
constexpr std::string_view no_inflections_option = "--no-inflections";
constexpr std::string_view language_option = "--language";
constexpr std::string_view max_output_option = "--max-output";
constexpr std::string_view size_units = "KMG";  // 1024, 1024^2, 1024^3
constexpr int unit_shift_bits = 10;
// A size of more than this many bytes is no size a file system gives a dictionary.
constexpr int64_t max_size_value = int64_t{1} << 50;

// State carried from one take_argument call to the next; once options_ended is set, every later
// argument is a file, even one that starts with "-".
struct Parse {
    CommandLine line;
    bool options_ended = false;
};

Command command_named(std::string_view name) {
    if (name == "build") return Command::build;
    if (name == "check") return Command::check;
    if (name == "install") return Command::install;
    if (name == "-h" || name == "--help" || name == "help") return Command::help;
    return Command::misuse;
}

// Digits, then K, M or G; -1 when the text is none of those.
int64_t parse_size(std::string_view text) {
    int shift = 0;
    // The empty check comes first because back() on an empty view is undefined.
    const size_t unit = text.empty() ? std::string_view::npos : size_units.find(text.back());
    if (unit != std::string_view::npos) {
        // The unit's position gives the shift: K is at 0 and shifts by 10, M by 20, G by 30.
        shift = static_cast<int>(unit + 1) * unit_shift_bits;
        text.remove_suffix(1);
    }
    // Catches a unit without digits, such as "K", as well as an empty argument.
    if (text.empty()) return -1;
    int64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return -1;
        value = value * 10 + (digit - '0');
        // Checking after each digit keeps value at or below 2^50, so the next multiplication by 10
        // cannot overflow.
        if (value > max_size_value) return -1;
    }
    // The limit is shifted down rather than the value up, so an oversized value is never shifted.
    // With G the limit becomes 2^20: 1048576G passes, 1048577G gives -1.
    return value <= (max_size_value >> shift) ? value << shift : -1;
}

bool take_size(Parse &parse, const char *option, const char *text) {
    parse.line.max_output_bytes = parse_size(text);
    if (parse.line.max_output_bytes >= 0) return true;
    report(needs_size_format, option, text);
    return false;
}

// Takes argv[i] and, for an option with a value, the next argument; false on misuse.
bool take_argument(Parse &parse, int argc, char *const argv[], int &i) {
    const std::string_view argument = argv[i];
    if (parse.options_ended || !argument.starts_with('-') || argument == "-") {
        parse.line.files.emplace_back(argument);
        return true;
    }
    if (argument == "--") {
        parse.options_ended = true;
        return true;
    }
    const bool builds =
        parse.line.command == Command::build || parse.line.command == Command::install;
    // When both options are given, the later one wins. Under check they fall through to the
    // unknown option report.
    if (builds && (argument == inflections_option || argument == no_inflections_option)) {
        parse.line.inflections = argument == inflections_option ? InflectionChoice::every_source
                                                                : InflectionChoice::none;
        return true;
    }
    // Only this option has an "=" form here. An empty value after "=" leaves codeset as if it were
    // not given.
    if (argument.starts_with(codeset_option) && argument.size() > codeset_option.size() &&
        argument[codeset_option.size()] == '=') {
        parse.line.codeset = argument.substr(codeset_option.size() + 1);
        return true;
    }
    // The value goes to a field of the line directly, except a size, which waits in this local
    // until it is parsed.
    std::string size;
    std::string *value = nullptr;
    if (argument == max_output_option && builds) value = &size;
    if (argument == codeset_option) value = &parse.line.codeset;
    if (argument == "-o" && parse.line.command == Command::build) value = &parse.line.output;
    if (argument == language_option && builds) value = &parse.line.language;
    // Also reached by a known option that the command does not take, such as -o with install.
    if (value == nullptr) {
        report(unknown_option_format, argv[i]);
        return false;
    }
    // i is the caller's loop index, so moving it here keeps the value from being read again as an
    // argument. The value may itself start with "-".
    if (++i == argc) {
        report(needs_value_format, argv[i - 1]);
        return false;
    }
    *value = argv[i];
    return value != &size || take_size(parse, argv[i - 1], argv[i]);
}

// Returns the text to report, or nullptr when the line is complete.
const char *missing_part(const CommandLine &line) {
    if (!line.language.empty() && !is_language_name(line.language)) {
        return language_name_text;
    }
    switch (line.command) {
        case Command::build:
            if (line.files.empty()) return build_needs_source_text;
            if (line.output.empty()) return build_needs_output_text;
            return nullptr;
        case Command::check:
            return line.files.size() == 1 ? nullptr : check_needs_file_text;
        // An install without files is complete, since run_install then uses its default source.
        default:
            return nullptr;
    }
}

}  // namespace

CommandLine parse_command_line(int argc, char *const argv[]) {
    Parse parse;
    if (argc < 2) {
        report("%s", no_command_text);
        return parse.line;
    }
    parse.line.command = command_named(argv[1]);
    if (parse.line.command == Command::misuse) report(unknown_command_format, argv[1]);
    if (parse.line.command == Command::misuse || parse.line.command == Command::help) {
        return parse.line;
    }
    for (int i = 2; i < argc; ++i) {
        // A fresh CommandLine holds Command::misuse, so a half-filled line never reaches a
        // command.
        if (!take_argument(parse, argc, argv, i)) return CommandLine{};
    }
    // Checked only after the whole loop, because -o or a source may be the last argument.
    const char *missing = missing_part(parse.line);
    if (missing == nullptr) return parse.line;
    report("%s", missing);
    return CommandLine{};
}
