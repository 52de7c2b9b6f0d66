// Reads the exception lists line by line; the forms and lemmas are ASCII, lower case.
#include "dict/inflections/exception_lists.h"

#include <cstdlib>
#include <sstream>

#include "dict/common/report.h"
#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"
#include "dict/inflections/hunspell_files.h"
#include "dict/inflections/inflection_rules.h"

namespace {

// Loads irregular forms from four files, one for each part of speech, into a single vector.
// read_exception_lists goes through the table below in order, and read_list hands each line to
// add_line, which tags its pairs with the file's part. A list that cannot be read does not stop
// the ones after it.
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

// The first word is the form and each further one a lemma of it, so a line with two lemmas adds
// two entries and a line with a form alone adds none.
void add_line(const std::string &line, unsigned part, std::vector<IrregularForm> &forms) {
    std::istringstream words(line);
    std::string form;
    std::string lemma;
    if (!(words >> form)) return;
    while (words >> lemma) forms.push_back({with_blanks(form), with_blanks(lemma), part});
}

// Why the list cannot be read, or empty when it was read to its end or to its most forms.
std::string read_list(const std::string &path, unsigned part, std::vector<IrregularForm> &forms) {
    std::string fault = word_file_fault(path);
    if (!fault.empty()) return fault;
    // The vector is shared by all lists, so the limit is counted from here.
    const size_t first = forms.size();
    fault =
        read_file_lines(path, {kept_article_bytes, max_article_bytes}, [&](const SourceLine &line) {
            add_line(line.kept, part, forms);
            // Goes on until the limit is passed, not just reached, so a list of exactly that many
            // forms is not reported as cut. The resize below removes the surplus.
            return forms.size() - first <= max_forms_per_list;
        });
    if (forms.size() - first > max_forms_per_list) {
        forms.resize(first + max_forms_per_list);
        report("%s: more than %zu forms; only the first %zu are kept", path.c_str(),
               max_forms_per_list, max_forms_per_list);
    }
    return fault;
}

}  // namespace

std::string exception_list_folder() {
    const char *folder = std::getenv(exception_list_variable);
    // A variable that is set but empty counts as unset.
    return folder != nullptr && *folder != '\0' ? folder : default_exception_list_folder;
}

std::vector<IrregularForm> read_exception_lists(const std::string &folder,
                                                std::string &unreadable) {
    std::vector<IrregularForm> forms;
    for (const ExceptionList &list : exception_lists) {
        const std::string path = folder + "/" + list.name;
        const std::string fault = read_list(path, list.part, forms);
        // Only the first fault is kept.
        if (!fault.empty() && unreadable.empty()) {
            unreadable.append(path).append(": ").append(fault);
        }
    }
    return forms;
}
