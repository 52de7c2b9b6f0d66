// Letters and case beyond ASCII, for the headwords of other languages: decoded from UTF-8 and
// classified by the C library's Unicode tables, whatever locale the tool runs in.
#pragma once
#include <string>
#include <string_view>

// The text with every letter lowered (upper: raised, ß as SS); bytes that are not UTF-8 stay as
// they are.
std::string lower_unicode(std::string_view text);
std::string upper_unicode(std::string_view text);
// The first letter raised, the rest as it is.
std::string capitalised(std::string_view text);
// What dictd's indexer keeps of a headword when it folds its keys: letters and digits lowered,
// blanks, nothing else; runs of blanks are one space, none at either end.
std::string dictd_fold(std::string_view text);
