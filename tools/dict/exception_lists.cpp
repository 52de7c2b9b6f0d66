// Reads the exception lists line by line; the forms and lemmas are ASCII, lower case.
#include "dict/exception_lists.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "dict/inflection_rules.h"

namespace {

// Gathers the entries of all four lists of one folder into a single vector, in the table's order.
// The part of speech comes from the table's row, never from the line. A list that fails does not
// stop the ones after it, and the caller's string takes the path and error of the first failure
// only, so it must come in empty.
struct ExceptionList {
    const char *name;
    unsigned part;
};

constexpr ExceptionList exception_lists[] = {
    {"noun.exc", noun_part},
    {"verb.exc", verb_part},
    {"adj.exc", adjective_part},
    {"adv.exc", adverb_part},
};

std::string with_blanks(std::string word) {
    for (char &byte : word) {
        if (byte == '_') byte = ' ';
    }
    return word;
}

void add_line(const std::string &line, unsigned part, std::vector<IrregularForm> &forms) {
    std::istringstream words(line);
    std::string form;
    std::string lemma;
    // A blank line adds nothing, and neither does a form without a lemma.
    if (!(words >> form)) return;
    while (words >> lemma) forms.push_back({with_blanks(form), with_blanks(lemma), part});
}

bool read_list(const std::string &path, unsigned part, std::vector<IrregularForm> &forms) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    char *buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    while ((length = getline(&buffer, &capacity, file)) >= 0) {
        add_line(std::string(buffer, length), part, forms);
    }
    std::free(buffer);
    // getline gives -1 at the end of the file and on an error alike; only the stream's error flag
    // tells them apart, and it has to be asked before fclose.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

}  // namespace

std::string exception_list_path() {
    const char *folder = std::getenv(exception_list_variable);
    // An empty variable counts as unset; taken as it stands, it would lead to "/noun.exc".
    return folder != nullptr && *folder != '\0' ? folder : exception_list_folder;
}

std::vector<IrregularForm> read_exception_lists(const std::string &folder,
                                                std::string &unreadable) {
    std::vector<IrregularForm> forms;
    for (const ExceptionList &list : exception_lists) {
        const std::string path = folder + "/" + list.name;
        if (!read_list(path, list.part, forms) && unreadable.empty()) {
            unreadable = path + ": " + std::strerror(errno);
        }
    }
    return forms;
}
