// The text of a StarDict article: its text fields, with the markup of marked-up ones removed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// types: the .ifo's sametypesequence, or empty when each field carries its own type byte.
std::string stardict_article_text(std::string_view article, std::string_view types);
// Tags, comments and script and style elements go (a tag that breaks a line becomes a
// blank); character references and HTML's named entities are decoded.
std::string strip_markup(std::string_view markup);
// StarDict's numbers in the index and the articles: unsigned, the most significant byte first.
uint64_t big_endian(std::string_view bytes);
