// WordNet's lists of irregular forms: noun.exc, verb.exc, adj.exc and adv.exc.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Where Debian's wordnet-base puts them; WordNet's own tools read WNSEARCHDIR instead when set.
constexpr char default_exception_list_folder[] = "/usr/share/wordnet";
constexpr char exception_list_variable[] = "WNSEARCHDIR";
constexpr char exception_list_package[] = "wordnet-base";

// One list adds at most this many forms; WordNet's longest, verb.exc, has 2,401 lines.
constexpr size_t max_forms_per_list = 100000;

struct IrregularForm {
    std::string form;
    std::string lemma;
    unsigned part;  // the list's part of speech (inflection_rules.h)
};

// The folder named by WNSEARCHDIR, or the default.
std::string exception_list_folder();
// Reads every list of the folder, each line a form and its lemmas, underscores for blanks.
// A list that cannot be read (or is no regular file, or is larger than max_word_file_bytes) is
// named in unreadable (the first such) and left out.
std::vector<IrregularForm> read_exception_lists(const std::string &folder, std::string &unreadable);
