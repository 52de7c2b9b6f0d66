// Typographic punctuation that the locale's codeset lacks, spelt plainly before the conversion.
#pragma once
#include <string>

#include "selection/selection_text.h"

// The bytes with each character that codeset (as nl_langinfo(CODESET) names it) cannot hold
// and that has a plain equivalent replaced by it (’ → ' in ISO 8859-1, … → ... in KOI8-R), in
// the owner's encoding still; every other character is left for the conversion to keep or drop.
std::string with_plain_punctuation(const unsigned char *bytes, long count,
                                   SelectionEncoding encoding, const char *codeset);
