// The codes of GCIDE's ASCII notation and the characters they stand for: each code that
// Debian's dict-gcide holds. The letter codes follow the pronunciation key of the 1913
// Webster's: [=x] macron, [x^] breve, [^x] circumflex, [.x] dot (below a consonant), ['x]
// acute, [`x] grave, ["x] diaeresis, [~x] tilde, [,x] cedilla, [*x] ring, [-x] the dot of a
// half-long vowel; [add] and [udd] the two dots below of "all" and "rude".
#include "dict/sources/gcide_codes.h"

#include <algorithm>
#include <iterator>

namespace {

// Maps a bracket code to its UTF-8 text through one constant table and a binary search. The code
// between the brackets is the key, and the table's order is what the search rests on, so a new
// entry must go in at its sorted place, not at the end. The lookup answers with an empty view when
// there is no such code, and the decoder in gcide_notation.cpp takes that as its sign to leave the
// brackets as they stand. Nothing here changes at run time.
struct GcideCode {
    // Case counts: "delta" and "Delta" are two entries. The longest codes, "Aquarius" and
    // "downslur", have 8 bytes, which is also longest_code_bytes in gcide_notation.cpp. A longer
    // code added here would not be decoded until that limit is raised too.
    std::string_view code;  // between the brackets
    // Must not be empty, since an empty result means "no such code" to code_length. It can be more
    // than one code point: "=oo" gives an o, U+035E and another o, and "frac19" gives three
    // characters.
    std::string_view text;  // UTF-8
};

// Sorted by code, as std::string_view compares them.
constexpr GcideCode gcide_codes[] = {
    {"\"e", "\u00eb"},      {"\"i", "\u00ef"},       {"\"o", "\u00f6"},      {"\"u", "\u00fc"},
    {"'E", "\u00c9"},       {"'a", "\u00e1"},        {"'e", "\u00e9"},       {"'i", "\u00ed"},
    {"'o", "\u00f3"},       {"'u", "\u00fa"},        {"*a", "\u00e5"},       {"*u", "\u016f"},
    {",c", "\u00e7"},       {"-e", "\u0117"},        {"-i", "i\u0307"},      {"-o", "\u022f"},
    {"-u", "u\u0307"},      {".a", "\u0227"},        {".c", "c\u0323"},      {".h", "\u1e25"},
    {".m", "\u1e43"},       {".n", "\u1e47"},        {".r", "\u1e5b"},       {".t", "\u1e6d"},
    {".u", "u\u0307"},      {".z", "\u1e93"},        {"=O", "\u014c"},       {"=a", "\u0101"},
    {"=ae", "\u01e3"},      {"=e", "\u0113"},        {"=o", "\u014d"},       {"=oo", "o\u035eo"},
    {"=u", "\u016b"},       {"=y", "\u0233"},        {"AE", "\u00c6"},       {"Aquarius", "\u2652"},
    {"Aries", "\u2648"},    {"Cancer", "\u264b"},    {"Delta", "\u0394"},    {"Gamma", "\u0393"},
    {"Lambda", "\u039b"},   {"Leo", "\u264c"},       {"Libra", "\u264e"},    {"OE", "\u0152"},
    {"Omega", "\u03a9"},    {"Pi", "\u03a0"},        {"Pisces", "\u2653"},   {"Scorpio", "\u264f"},
    {"Sigma", "\u03a3"},    {"Taurus", "\u2649"},    {"Theta", "\u0398"},    {"Virgo", "\u264d"},
    {"^a", "\u00e2"},       {"^e", "\u00ea"},        {"^i", "\u00ee"},       {"^o", "\u00f4"},
    {"^u", "\u00fb"},       {"`a", "\u00e0"},        {"`e", "\u00e8"},       {"`i", "\u00ec"},
    {"`o", "\u00f2"},       {"`u", "\u00f9"},        {"a^", "\u0103"},       {"add", "a\u0324"},
    {"ae", "\u00e6"},       {"alpha", "\u03b1"},     {"als", "\u0227"},      {"asl", "\u0227"},
    {"asper", "\u02bd"},    {"aum", "\u00e4"},       {"bar", "|"},           {"beta", "\u03b2"},
    {"bprime", "\u2033"},   {"breve", "\u02d8"},     {"cacute", "\u0107"},   {"ccaron", "\u010d"},
    {"chi", "\u03c7"},      {"dag", "\u2020"},       {"dagger", "\u2020"},   {"deg", "\u00b0"},
    {"delta", "\u03b4"},    {"div", "\u00f7"},       {"divby", "\u00f7"},    {"downslur", "\u2040"},
    {"dsdot", "\u1e0d"},    {"e^", "\u0115"},        {"epsilon", "\u03b5"},  {"eta", "\u03b7"},
    {"eth", "\u00f0"},      {"ffllig", "\ufb04"},    {"filig", "\ufb01"},    {"flat", "\u266d"},
    {"fllig", "\ufb02"},    {"frac19", "1\u20449"},  {"frac37", "3\u20447"}, {"frac43", "4\u20443"},
    {"frac67", "6\u20447"}, {"gamma", "\u03b3"},     {"hand", "\u261e"},     {"i^", "\u012d"},
    {"imac", "\u012b"},     {"iota", "\u03b9"},      {"kappa", "\u03ba"},    {"lambda", "\u03bb"},
    {"ldqo", "\u201c"},     {"lsdot", "\u1e37"},     {"mdot", "\u1e41"},     {"middot", "\u00b7"},
    {"min", "\u2032"},      {"mtil", "m\u0303"},     {"mu", "\u03bc"},       {"nabla", "\u2207"},
    {"nbsp", "\u00a0"},     {"ncir", "n\u0325"},     {"ng", "\u014b"},       {"nu", "\u03bd"},
    {"o^", "\u014f"},       {"oe", "\u0153"},        {"omicron", "\u03bf"},  {"oo^", "o\u035do"},
    {"para", "\u00b6"},     {"pause", "\U0001d110"}, {"phi", "\u03c6"},      {"pi", "\u03c0"},
    {"pounds", "\u00a3"},   {"rarr", "\u2192"},      {"rdqo", "\u201d"},     {"rho", "\u03c1"},
    {"root", "\u221a"},     {"rsquo", "\u2019"},     {"schwa", "\u0259"},    {"sec", "\u2033"},
    {"sect", "\u00a7"},     {"sharp", "\u266f"},     {"sigma", "\u03c3"},    {"sigmat", "\u03c2"},
    {"tau", "\u03c4"},      {"th", "t\u035fh"},      {"theta", "\u03b8"},    {"thorn", "\u00fe"},
    {"times", "\u00d7"},    {"tsdo", "\u1e6d"},      {"u^", "\u016d"},       {"udd", "\u1e73"},
    {"umlaut", "\u00a8"},   {"upsilon", "\u03c5"},   {"upslur", "\u203f"},   {"xi", "\u03be"},
    {"y^", "y\u0306"},      {"yogh", "\u021d"},      {"zdot", "\u017c"},     {"zeta", "\u03b6"},
    {"~a", "\u00e3"},       {"~e", "\u1ebd"},        {"~l", "l\u0303"},      {"~n", "\u00f1"},
};

}  // namespace

// The match is exact, with no folding of case and no trimming of blanks.
std::string_view gcide_code_text(std::string_view code) {
    // Finds the first entry whose code is not less than the wanted one, which is the match if
    // there is one. "Obs." sorts after "OE" and before "Omega", so the search stops at "Omega".
    const auto *found = std::lower_bound(
        std::begin(gcide_codes), std::end(gcide_codes), code,
        [](const GcideCode &entry, std::string_view wanted) { return entry.code < wanted; });
    // The end must be tested first, because a code that sorts after "~n" leaves nothing to
    // dereference. The comparison then turns down a mere neighbour, such as "Omega" for "Obs.".
    if (found == std::end(gcide_codes) || found->code != code) return {};
    // The view refers to a string literal, so it stays valid after the argument is gone.
    return found->text;
}

// Counts codes, not characters: "dag" and "dagger" give the same character and count as two.
size_t gcide_code_count() {
    return std::size(gcide_codes);
}
