// The etymology of an article (GCIDE's "[F. See Coffee.]"), which an inflection line leaves out.
#pragma once
#include <string>
#include <string_view>

// The text without the bracketed etymologies before its first numbered sense: a bracket that
// begins with an abbreviation of a language or a reference ("[OF. abandoner, ...]", "[Cf.
// ...]", "[See ...]"). The forms ("[imp. & p. p. Ran; ...]") and the labels ("[Obs.]") stay.
std::string without_etymology(std::string_view text);
