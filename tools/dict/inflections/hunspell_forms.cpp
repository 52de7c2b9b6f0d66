// Reads the forms line by line from the word list or from the expansion program's output and
// asks Hunspell for the stems of each.
#include "dict/inflections/hunspell_forms.h"

#include <fcntl.h>
#include <hunspell/hunspell.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/codeset_name.h"
#include "dict/common/report.h"
#include "dict/common/source_lines.h"

namespace {

// Pairs inflected forms with the lemmas they stem to. hunspell_forms finds the language's
// dictionary, opens it in Hunspell and picks a source of forms: the word list when it can be read,
// else the output of the expansion program run on the same dictionary. Either way stem_lines
// passes lines one by one to stem_form, which appends matches to the caller's vector. Stemmer
// carries the handle, the lemmas and that vector through these calls and owns none of them, so the
// handle is destroyed only after the last line.
constexpr uint64_t max_form_bytes = 256;  // far past any word; a longer line is no form
constexpr uint64_t max_list_line_bytes = uint64_t{1} << 20;

struct Dictionary {
    std::string aff;
    std::string dic;
};

// The first folder of DICPATH (or the default one) that holds NAME.aff and NAME.dic.
bool find_dictionary(std::string_view name, Dictionary &found) {
    const char *path = std::getenv("DICPATH");
    const std::string folders = path != nullptr ? path : hunspell_folder;
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string base = folders.substr(start, end - start) + "/" + std::string(name);
        // Both files must be in the same folder; one that holds only the .aff or only the .dic is
        // passed over.
        if (access((base + ".aff").c_str(), R_OK) == 0 &&
            access((base + ".dic").c_str(), R_OK) == 0) {
            found = {base + ".aff", base + ".dic"};
            return true;
        }
        start = end + 1;
    }
    return false;
}

struct Stemmer {
    Hunhandle *handle;
    const std::set<std::string> *lemmas;
    std::vector<FormOfLemma> *forms;
};

void stem_form(Stemmer &stemmer, const std::string &form) {
    if (form.empty() || form.find(' ') != std::string::npos) return;
    char **stems = nullptr;
    const int count = Hunspell_stem(stemmer.handle, &stems, form.c_str());
    for (int i = 0; i < count; ++i) {
        const std::string stem = stems[i];
        // A form that is its own stem gets no entry, nor does a stem outside the lemmas. A form
        // with two stems among the lemmas gets two.
        if (stem != form && stemmer.lemmas->count(stem) > 0) stemmer.forms->push_back({form, stem});
    }
    // Hunspell allocated the strings, so each stem was copied above before the list goes back to
    // it.
    if (stems != nullptr) Hunspell_free_list(stemmer.handle, &stems, count);
}

// Stems every line of the file; false on a read error, which is reported.
bool stem_lines(Stemmer &stemmer, FILE *file, const std::string &name) {
    const std::string fault =
        read_source_lines(file, {max_form_bytes, max_list_line_bytes}, [&](const SourceLine &line) {
            if (line.length <= max_form_bytes) stem_form(stemmer, line.kept);
            return true;
        });
    if (fault.empty()) return true;
    report_error("%s: %s", name.c_str(), fault.c_str());
    return false;
}

// Runs the expansion program over the dictionary and stems what it writes.
bool stem_expansion(Stemmer &stemmer, const Dictionary &dictionary) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::string program = expansion_program;
    std::string dic = dictionary.dic;
    std::string aff = dictionary.aff;
    // posix_spawn wants pointers to writable characters, hence the string copies. unmunch takes
    // the .dic before the .aff.
    char *arguments[] = {program.data(), dic.data(), aff.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, expansion_program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its copy of the write end: while that stays open, reading would
    // never meet the end of the output, even after the child has exited.
    close(pipe_ends[1]);
    // posix_spawn returns the error number itself, so the message is made from that and not from
    // errno.
    if (spawned != 0) {
        close(pipe_ends[0]);
        report_error("%s: %s; only the headwords' spellings get lines (install %s)",
                     expansion_program, std::strerror(spawned), expansion_package);
        return false;
    }
    FILE *output = fdopen(pipe_ends[0], "r");
    const bool read = output != nullptr && stem_lines(stemmer, output, expansion_program);
    // Closed before the wait: if reading stopped early, the child may be blocked on a full pipe,
    // and only losing the reader makes its write fail and lets it end.
    if (output != nullptr) std::fclose(output);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is collected. The exit
    // status is not looked at; the result rests on the reading alone.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return read;
}

}  // namespace

bool hunspell_forms(const Language &language, const std::set<std::string> &lemmas,
                    std::vector<FormOfLemma> &forms) {
    Dictionary dictionary;
    if (!find_dictionary(language.hunspell, dictionary)) {
        report_error("no Hunspell dictionary %.*s; no lines for inflected forms (install %.*s)",
                     static_cast<int>(language.hunspell.size()), language.hunspell.data(),
                     static_cast<int>(language.hunspell_package.size()),
                     language.hunspell_package.data());
        return false;
    }
    Hunhandle *handle = Hunspell_create(dictionary.aff.c_str(), dictionary.dic.c_str());
    if (handle == nullptr) return false;
    // Stems are compared with the lemmas byte by byte, so both must be in the same codeset.
    if (std::string_view(Hunspell_get_dic_encoding(handle)) != utf8_codeset) {
        report_error("%s: not in UTF-8; no lines for inflected forms", dictionary.dic.c_str());
        Hunspell_destroy(handle);
        return false;
    }
    Stemmer stemmer{handle, &lemmas, &forms};
    const std::string list(language.word_list);
    if (!list.empty() && access(list.c_str(), R_OK) == 0) {
        with_source_file(list, [&](FILE *file) { return stem_lines(stemmer, file, list); });
    } else {
        stem_expansion(stemmer, dictionary);
    }
    Hunspell_destroy(handle);
    // True means that the dictionary could be used, not that any form was found: a failed read or
    // expansion does not change it.
    return true;
}
