// GCIDE's own ASCII notation of accents and pronunciation, turned into the letters it stands for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dict/output/line_set.h"

// GCIDE: an index named gcide.index, or a database whose short name is GCIDE's title.
bool is_gcide_index_name(std::string_view index_path);
bool is_gcide_title(std::string_view short_article);

// The text with every bracket code of the notation (['e], [=a], [ae], [deg]) written as its
// character; brackets around other text ([Obs.], [F. See ...]) stay.
std::string decode_gcide_codes(std::string_view text);

// The headwords of an article: each spelling between backslashes on its first line that has
// the key's letters ("Caf'e \Ca`f['e]"\" gives "Café"), and the key unless a spelling shows
// that its apostrophes stand for accents: as the index writes it ("Crepe \Cr[^e]pe\" gives
// "Crepe" and "Crêpe"), or with the accents that the article's codes give it ("cabr'ee" in an
// article that writes "Cabr['e]e" is "cabrée").
// With a conversion (none: UTF-8), a character that its codeset lacks keeps its code.
std::vector<std::string> gcide_headwords(std::string_view key, std::string_view article,
                                         Conversion *conversion);

// The article decoded: its codes, and on its first line the written forms, and the syllable
// and stress marks of their spellings and pronunciations (\Ca·fé´\ (kă·fā´)).
std::string decode_gcide_article(std::string_view article, Conversion *conversion);

// One line for each headword of the article.
void add_gcide_article(LineSet &set, const EntryPlace &place, std::string_view key,
                       std::string_view article, DefinitionRead read);
