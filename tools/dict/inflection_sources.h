// Which sources get inflection lines: WordNet unless told otherwise, others when asked.
#pragma once
#include <string>

enum class InflectionChoice { wordnet, every_source, none };

// A dictd database named wn.index, or one whose database-info article carries WordNet's
// licence notice ("WordNet 3.0 Copyright ...").
bool is_wordnet_source(const std::string &path);
bool gets_inflections(const std::string &path, InflectionChoice choice);
