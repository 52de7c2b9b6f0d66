// The program's own lookup as the lookup benchmarks run it, and their NAME=DICTIONARY arguments.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The entries lookup_word finds for the word, called as the program calls it; what it made is
// freed, since a benchmark calls it again and again.
int32_t program_lookup(const std::string &path, const std::string &word);

using NamedDictionaries = std::vector<std::pair<std::string, std::string>>;

// Adds the NAME=DICTIONARY argument to the list; false when it has no '='.
bool add_named_dictionary(const std::string &argument, NamedDictionaries &dictionaries);
