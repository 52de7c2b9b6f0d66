// Which sources get inflection lines: WordNet unless told otherwise, others when asked; and the
// language that the headwords of a source are in.
#pragma once
#include <string>
#include <string_view>

enum class InflectionChoice { wordnet, every_source, none };

// A dictd database named wn.index, or one whose database-info article carries WordNet's
// licence notice ("WordNet 3.0 Copyright ...").
bool is_wordnet_source(const std::string &path);
bool gets_inflections(const std::string &path, InflectionChoice choice);

// The Hunspell name of a language ("de_DE", of Portuguese the installed one of pt_PT and pt_BR)
// from the name of a FreeDict database ("freedict-deu-eng.index", "deu-eng.index"), or from the
// title that its info article begins with ("German - English ...", "French-English ..."); empty
// for another name or title.
std::string language_of_database(std::string_view path);
std::string language_of_title(std::string_view info_article);
// Of a dictd source: by its name, else by its info article; empty when neither tells.
std::string source_language(const std::string &path);
