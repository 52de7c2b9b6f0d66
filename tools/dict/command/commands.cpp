// Runs build, check and install: the sources are read whole before anything is written.
#include "dict/command/commands.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/codeset_name.h"
#include "base/default_path.h"
#include "dict/command/messages.h"
#include "dict/common/report.h"
#include "dict/common/source_lines.h"
#include "dict/inflections/inflection_sources.h"
#include "dict/inflections/inflections.h"
#include "dict/inflections/language_forms.h"
#include "dict/output/check.h"
#include "dict/output/dictionary_file.h"
#include "dict/output/line_set.h"
#include "dict/sources/sources.h"

namespace {

std::string other_headword_keys_text(int64_t keys) {
    return counted(keys, "index key", "index keys") + other_headword_keys_tail;
}

// The lines added for inflected forms, when any source got them, and of each language how
// many of each kind of form.
struct FormLines {
    std::optional<int64_t> total;
    std::string by_language;  // "; it_IT: 120 inflected, 30 elided"
};

void report_summary(const std::string &output, size_t sources, const LineSet &set,
                    const FormLines &inflections) {
    std::string summary = counted(static_cast<int64_t>(sources), "source", "sources") + ", " +
                          counted(set.entries, "entry", "entries") + ", " +
                          counted(set.written_lines, "line", "lines");
    if (inflections.total) {
        summary += " (" + std::to_string(*inflections.total) + for_inflected_forms_text +
                   inflections.by_language + ")";
    }
    summary +=
        ", " + std::to_string(set.cut) + " cut, " + counted(set.written_bytes, "byte", "bytes");
    if (set.invalid_bytes > 0) {
        summary += ", " + counted(set.invalid_bytes, "byte", "bytes") + not_utf8_left_out_text;
    }
    if (set.replaced_characters > 0) {
        summary += ", " + counted(set.replaced_characters, "character", "characters") + " not in " +
                   set.conversion->to + " written as ?";
    }
    if (set.other_headword_keys > 0) {
        summary += ", " + other_headword_keys_text(set.other_headword_keys);
    }
    if (set.left_out > 0)
        summary += ", " + counted(set.left_out, "entry", "entries") + left_out_text;
    report(summary_format, output.c_str(), summary.c_str());
}

// A dictionary without lines finds nothing: most likely the sources were not what was meant.
void report_no_lines(const std::string &output, const std::vector<std::string> &sources) {
    std::string names;
    for (const std::string &source : sources) names += (names.empty() ? "" : ", ") + source;
    report(no_lines_format, output.c_str(), names.c_str());
}

std::vector<InputFile> named_inputs(const std::vector<std::string> &sources) {
    LineSet named;
    for (const std::string &source : sources) note_input(named, source);
    return named.inputs;
}

// Which sources get lines for their inflected forms, and the language of those not in English
// (empty: each one's own, where its name or info article tells).
struct BuildChoice {
    InflectionChoice inflections;
    std::string language;
    int64_t max_output_bytes;
};

// The lines of each source whose inflected forms get lines: English ones by rule, those of
// another language by its own forms.
struct LemmaLines {
    std::vector<LineRange> english;
    std::map<std::string, std::vector<LineRange>> by_language;
};

// The language whose forms the source's lemmas get; empty: English ones by rule, or none.
std::string forms_language(const std::string &source, const BuildChoice &choice) {
    if (choice.inflections == InflectionChoice::none) return {};
    return choice.language.empty() ? source_language(source) : choice.language;
}

void note_lemma_lines(LemmaLines &lemmas, const std::string &source, const BuildChoice &choice,
                      LineRange range) {
    if (gets_inflections(source, choice.inflections)) {
        lemmas.english.push_back(range);
        return;
    }
    const std::string language = forms_language(source, choice);
    if (!language.empty()) lemmas.by_language[language].push_back(range);
}

// Forms are found among all the lines at once, so only a build without them sorts its lines
// out of memory.
bool any_forms(const std::vector<std::string> &sources, const BuildChoice &choice) {
    return std::any_of(sources.begin(), sources.end(), [&](const std::string &source) {
        return gets_inflections(source, choice.inflections) ||
               !forms_language(source, choice).empty();
    });
}

std::string kinds_text(const std::string &language, const LanguageLines &lines) {
    std::string text = "; " + language + ":";
    for (size_t kind = 0; kind < form_kinds; ++kind) {
        text += (kind == 0 ? " " : ", ") + std::to_string(lines.counts[kind]) + " " +
                form_kind_names[kind];
    }
    return text;
}

FormLines add_lines_for_forms(LineSet &set, const LemmaLines &lemmas) {
    FormLines added;
    if (!lemmas.english.empty()) added.total = add_inflections(set, lemmas.english);
    for (const auto &[language, ranges] : lemmas.by_language) {
        const LanguageLines lines = add_language_lines(set, ranges, language);
        added.total = added.total.value_or(0) + total_lines(lines);
        added.by_language += kinds_text(language, lines);
    }
    return added;
}

bool read_sources(const std::vector<std::string> &sources, const BuildChoice &choice, LineSet &set,
                  LemmaLines &lemmas) {
    for (const std::string &source : sources) {
        const size_t first = set.lines.size();
        if (!read_source_by_format(source, set)) return false;
        note_lemma_lines(lemmas, source, choice, {first, set.lines.size()});
    }
    return true;
}

// The lines added for forms count towards the limit too.
bool within_limit(const std::string &output, const LineSet &set) {
    if (output_bytes(set) <= set.max_output_bytes) return true;
    report(over_limit_format, output.c_str(), over_limit_text(set.max_output_bytes).c_str());
    return false;
}

bool build_in(const std::vector<std::string> &sources, const std::string &output,
              const BuildChoice &choice, LineSet &set) {
    LemmaLines lemmas;
    if (!read_sources(sources, choice, set, lemmas)) return false;
    const FormLines added = add_lines_for_forms(set, lemmas);
    sort_lines(set);
    if (set.lines.empty() && set.runs.files.empty()) {
        report_no_lines(output, sources);
        return false;
    }
    if (!within_limit(output, set) || !write_dictionary(output, set)) return false;
    report_summary(output, sources.size(), set, added);
    return true;
}

int build_lines(const std::vector<std::string> &sources, const std::string &output,
                const BuildChoice &choice, LineSet &set) {
    const int folder = open_output_folder(output, named_inputs(sources));
    if (folder < 0) return exit_failure_status;
    if (!any_forms(sources, choice)) set.runs.folder = folder;
    const bool built = build_in(sources, output, choice, set);
    close_runs(set.runs);
    close(folder);
    return built ? 0 : exit_failure_status;
}

// codeset empty: the lines stay in UTF-8, the encoding of the sources.
int build_dictionary(const std::vector<std::string> &sources, const std::string &output,
                     const std::string &codeset, const BuildChoice &choice) {
    LineSet set;
    set.max_output_bytes = choice.max_output_bytes;
    if (codeset.empty()) return build_lines(sources, output, choice, set);
    Conversion conversion;
    if (!open_output_conversion(conversion, codeset.c_str())) return exit_failure_status;
    set.conversion = &conversion;
    const int status = build_lines(sources, output, choice, set);
    close_conversion(conversion);
    return status;
}

// The codeset of the locale in the environment; setlocale must have run.
std::string locale_codeset() {
    return nl_langinfo(CODESET);
}

int print_check(const std::string &path, const CheckResult &result, const std::string &codeset) {
    const std::string shown = terminal_safe(path);
    for (const CheckProblem &problem : result.problems) {
        std::printf(check_problem_format, shown.c_str(),
                    terminal_safe(describe_problem(problem, codeset)).c_str());
    }
    const auto problems = static_cast<int64_t>(result.problems.size());
    std::printf(check_total_format, shown.c_str(), counted(result.lines, "line", "lines").c_str(),
                problems == 0 ? sound_text : counted(problems, "problem", "problems").c_str());
    return result.problems.empty() ? 0 : exit_failure_status;
}

// A dictd source is read as a build reads it: how many of its keys name another word than
// their article, whose line goes under the article's own headword.
int check_dictd_source(const std::string &path) {
    LineSet set;
    if (!read_source_by_format(path, set)) return exit_failure_status;
    std::printf(check_total_format, terminal_safe(path).c_str(),
                counted(set.entries, "entry", "entries").c_str(),
                other_headword_keys_text(set.other_headword_keys).c_str());
    return 0;
}

}  // namespace

// Transliteration into a --codeset follows the locale's rules, as glibc's iconv does: a UTF-8
// locale writes "naive" for "naïve" in ASCII, the C locale cannot.
int run_build(const CommandLine &line) {
    std::setlocale(LC_ALL, "");
    return build_dictionary(line.files, line.output, line.codeset,
                            {line.inflections, line.language, line.max_output_bytes});
}

int run_check(const CommandLine &line) {
    std::setlocale(LC_ALL, "");
    const std::string codeset = line.codeset.empty() ? locale_codeset() : line.codeset;
    const std::string &path = line.files.front();
    if (source_format(path) == SourceFormat::dictd) return check_dictd_source(path);
    Conversion to_utf8;
    if (!open_conversion(to_utf8, utf8_codeset, codeset.c_str())) return exit_failure_status;
    CheckResult result;
    const bool read = with_source_file(path, [&](FILE *file) {
        if (check_dictionary(file, to_utf8, result)) return true;
        report("%s: %s", path.c_str(), result.read_error.c_str());
        return false;
    });
    close_conversion(to_utf8);
    return read ? print_check(path, result, codeset) : exit_failure_status;
}

int run_install(const CommandLine &line) {
    const char *locale_name = std::setlocale(LC_ALL, "");
    if (locale_name == nullptr) {
        std::perror("setlocale");
        return exit_failure_status;
    }
    // The same path that quillpop builds for itself in this locale.
    char *default_path = build_default_dictionary_path(locale_name);
    if (default_path == nullptr) {
        std::perror("malloc");
        return exit_failure_status;
    }
    const std::string output = default_path;
    std::free(default_path);
    std::vector<std::string> sources = line.files;
    if (sources.empty()) sources.emplace_back(default_install_source);
    if (line.files.empty() && access(default_install_source, R_OK) != 0) {
        report(no_install_source_format, default_install_source, std::strerror(errno),
               default_install_package);
        return exit_failure_status;
    }
    std::string codeset = line.codeset.empty() ? locale_codeset() : line.codeset;
    if (codeset == utf8_codeset) codeset.clear();
    return build_dictionary(sources, output, codeset,
                            {line.inflections, line.language, line.max_output_bytes});
}
