// The candidates of inflection lines and the builder that composes their lines, shared by the
// forms of every language: the candidates come from the language's own forms.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dict/common/kept_bytes.h"
#include "dict/inflections/inflections.h"
#include "dict/output/line_set.h"

// A headword of the set's lines: its word is the headword of its first line, its articles are
// the definitions of its lines, in order.
struct Lemma {
    uint32_t first_line = 0;  // in Lemmas::lines
    uint32_t line_count = 0;
    unsigned parts = 0;  // of them all; every part when none is marked
    int senses = 0;
};

// Each lemma once, named by its place in all: a candidate holds that instead of a copy of the
// word, as a large glossary has millions of candidates. The places of every lemma's lines in the
// set are held in one list, those of each lemma together.
struct Lemmas {
    std::vector<Lemma> all;
    const std::vector<std::string_view> *set_lines = nullptr;  // which the places name
    std::vector<uint32_t> lines;
    std::unordered_map<std::string_view, uint32_t> places;
};

// The word of the lemma at the place: the headword of its first line.
std::string_view lemma_word(const Lemmas &lemmas, uint32_t place);

constexpr uint32_t no_lemma = UINT32_MAX;

// What a line takes of the lemma's article: the sense groups of the parts, or only the first
// sense of the one part.
enum class Senses : uint8_t { of_parts, first_only };
// When a form needs a line: whenever the lookup does not lead it to its lemma, or only when it
// would show another word's own lines instead.
enum class Need : uint8_t { always, when_misled };
// A doubtful lemma is named after the lemmas that the form surely belongs to.
enum class Certainty : uint8_t { sure, doubtful };

struct Candidate {
    std::string_view form;  // among the builder's kept bytes
    uint32_t lemma;         // its place in Lemmas::all
    uint8_t parts;          // whose sense groups the line carries
    Senses senses;
    Need need;
    Certainty certainty;
};
// A large glossary has millions of candidates.
static_assert(sizeof(Candidate) <= 24);

// A deque, as a large glossary has millions of candidates, which a vector would copy as it grows.
using Candidates = std::deque<Candidate>;

struct Builder;
// Makes the candidates of one lemma into own, merged, their forms among the builder's own_bytes.
using OwnCandidates = std::function<void(Builder &builder, Candidates &own, uint32_t lemma)>;

// Whether an added line may change what a form that the lookup finds under another headword
// shows: WordNet's forms have always been weighed by any line shown; in other languages only the
// first line counts, and a prefix that reached a lemma's line keeps it.
enum class Takeovers { weighed_by_any_line, prevented };

struct Builder {
    LineSet &set;
    Lemmas lemmas;
    Candidates candidates;
    KeptBytes form_bytes;  // of the candidates held
    // When set, the candidates are made again from the lemmas in each round and only those named
    // on a line are held, as a large glossary has millions of them.
    OwnCandidates own_candidates;
    KeptBytes own_bytes;   // of one lemma's candidates while they are weighed
    std::string mark;      // in the output's codeset
    std::string ellipsis;  // likewise
    std::map<std::string_view, std::vector<size_t>> named;  // form: its line's candidates, in order
    Takeovers takeovers = Takeovers::weighed_by_any_line;
    std::vector<std::string_view> fresh;  // the forms named in the latest round, sorted
    std::set<std::pair<std::string, uint32_t>> guarded;  // prefix, lemma
};

// Adds the candidate to to, its form kept among bytes, when its lemma has the form's part of
// speech and the form differs from the lemma and is selectable.
void add_candidate(const Lemmas &lemmas, KeptBytes &bytes, Candidates &to, Candidate candidate);

// One candidate per form and lemma among those from first on, with the parts of all, the whole
// article before a first sense; those that repeat one before first go.
void merge_candidates(const Lemmas &lemmas, Candidates &candidates, size_t first = 0);

// A builder for the set, its lemmas those of the ranges' lines.
Builder new_builder(LineSet &set, const std::vector<LineRange> &lemma_lines, Takeovers takeovers);

// Views of the set's lines, which stay as they are until the added ones are appended.
std::vector<std::string_view> sorted_lines(const LineSet &set);

// Names each candidate on its form's line where the lookup would not lead the form to its
// lemma, until the added lines mislead no other form.
void name_misled(Builder &builder, const std::vector<std::string_view> &lines);

// Appends the lines of the named candidates to the set, and returns how many there are.
int64_t append_named_lines(Builder &builder);
