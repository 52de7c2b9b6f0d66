// The text of a StarDict article: its text fields, with the markup of marked-up ones removed.
#pragma once
#include <string>
#include <string_view>

// types: the .ifo's sametypesequence, or empty when each field carries its own type byte.
std::string stardict_article_text(std::string_view article, std::string_view types);
// Tags go (those that break a line become a blank); the common entities are decoded.
std::string strip_markup(std::string_view markup);
