// The inflected forms of a language's words and their stems, from libhunspell.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "dict/inflections/inflections.h"
#include "dict/inflections/languages.h"

// Where the Hunspell dictionaries are looked for when DICPATH does not say, as Hunspell does.
constexpr char hunspell_folder[] = "/usr/share/hunspell";
// The program that writes every form a Hunspell dictionary accepts (Debian's hunspell-tools).
constexpr char expansion_program[] = "/usr/bin/unmunch";
constexpr char expansion_package[] = "hunspell-tools";

// Each form of the language's word list (or Hunspell's expansion) whose stem is one of the
// lemmas, with that stem, in UTF-8. False, said once, when the language's Hunspell dictionary
// is not installed.
bool hunspell_forms(const Language &language, const std::set<std::string> &lemmas,
                    std::vector<FormOfLemma> &forms);
