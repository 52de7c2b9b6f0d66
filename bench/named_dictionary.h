// The NAME=DICTIONARY arguments of the lookup benchmarks, which name their runs after NAME.
#pragma once
#include <string>
#include <utility>
#include <vector>

using NamedDictionaries = std::vector<std::pair<std::string, std::string>>;

// Adds a NAME=DICTIONARY argument; false for any other.
inline bool add_named_dictionary(const std::string &argument, NamedDictionaries &dictionaries) {
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) return false;
    dictionaries.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    return true;
}
