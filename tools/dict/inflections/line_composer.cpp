// Asks the lookup where each candidate form leads, and gives the forms that lead elsewhere a line
// naming their lemmas, until no added line misleads another form.
#include "dict/inflections/line_composer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/byte_order.h"
#include "base/codeset_name.h"
#include "base/line_limit.h"
#include "dict/common/text_fold.h"
#include "dict/inflections/etymology.h"
#include "dict/inflections/inflection_rules.h"
#include "dict/inflections/lines_lookup.h"

namespace {

constexpr size_t max_text_bytes = max_line_bytes - 1;  // with its newline
// A further lemma on a full line still shows this much of its article.
constexpr size_t min_lemma_bytes = short_line_bytes / 3;

uint32_t lemma_place(const Lemmas &lemmas, std::string_view word) {
    const auto found = lemmas.places.find(word);
    return found == lemmas.places.end() ? no_lemma : found->second;
}

std::string_view headword_of(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

std::string_view definition_of(std::string_view line) {
    const size_t tab = line.find('\t');
    return tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
}

// Each lemma's place, and how many lines it has, then its articles in their order.
Lemmas collect_lemmas(const LineSet &set, const std::vector<LineRange> &ranges) {
    Lemmas lemmas;
    lemmas.set_lines = &set.lines;
    std::vector<uint32_t> line_lemmas;
    for (const LineRange &range : ranges) {
        for (size_t i = range.first; i < range.end; ++i) {
            const std::string_view word = headword_of(set.lines[i]);
            const auto [place, added] =
                lemmas.places.emplace(word, static_cast<uint32_t>(lemmas.all.size()));
            if (added) lemmas.all.push_back({});
            ++lemmas.all[place->second].line_count;
            line_lemmas.push_back(place->second);
        }
    }
    lemmas.all.shrink_to_fit();
    uint32_t first = 0;
    for (Lemma &lemma : lemmas.all) {
        lemma.first_line = first;
        first += lemma.line_count;
        lemma.line_count = 0;
    }
    lemmas.lines.resize(first);
    size_t next = 0;
    for (const LineRange &range : ranges) {
        for (size_t i = range.first; i < range.end; ++i) {
            Lemma &lemma = lemmas.all[line_lemmas[next++]];
            lemmas.lines[lemma.first_line + lemma.line_count++] = static_cast<uint32_t>(i);
            const std::string_view article = definition_of(set.lines[i]);
            lemma.parts |= marked_parts(article);
            lemma.senses += sense_count(article);
        }
    }
    for (Lemma &lemma : lemmas.all) {
        if (lemma.parts == 0) lemma.parts = every_part;
    }
    return lemmas;
}

// Of the lemma's articles of one of the parts (else of those that mark no part, else of all):
// the sense groups of those parts, or only the first sense of the first.
std::string lemma_text(const Lemmas &lemmas, const Lemma &lemma, unsigned parts, Senses senses) {
    const std::span<const uint32_t> lines(lemmas.lines.data() + lemma.first_line, lemma.line_count);
    for (const unsigned wanted : {parts, 0u, every_part}) {
        std::string text;
        for (const uint32_t line : lines) {
            const std::string_view article = definition_of((*lemmas.set_lines)[line]);
            const unsigned marked = marked_parts(article);
            const bool taken =
                wanted == every_part || (wanted == 0 ? marked == 0 : (marked & wanted) != 0);
            if (!taken) continue;
            if (senses == Senses::first_only) return std::string(first_sense(article, parts));
            if (!text.empty()) text += ' ';
            text += sense_groups(article, parts);
        }
        if (!text.empty()) return text;
    }
    return {};
}

// A form that one double-click selects: without a blank or a control byte.
bool is_selectable(std::string_view form) {
    return !form.empty() && std::all_of(form.begin(), form.end(), [](char byte) {
        return static_cast<unsigned char>(byte) > ' ' && byte != 127;
    });
}

// The text in the output's codeset, or empty when the conversion loses or changes it.
std::string exactly_converted(LineSet &set, std::string_view utf8) {
    if (set.conversion == nullptr) return std::string(utf8);
    int64_t replaced = 0;
    std::string converted = convert_utf8(*set.conversion, utf8, replaced);
    Conversion back;
    if (replaced > 0 || !open_conversion(back, utf8_codeset, set.conversion->to.c_str())) return {};
    const bool same = convert_utf8(back, converted, replaced) == utf8;
    close_conversion(back);
    return same ? converted : std::string();
}

// The largest byte that begins a definition of the lines so far.
unsigned char highest_first_byte(const LineSet &set) {
    unsigned char highest = 0;
    for (const std::string_view line : set.lines) {
        const std::string_view definition = definition_of(line);
        if (!definition.empty())
            highest = std::max(highest, static_cast<unsigned char>(definition[0]));
    }
    return highest;
}

// The first mark, in the order of inflection_marks, that the codeset writes as it is and that
// sorts after the first byte of every definition, so that a word's own lines come first; when
// none does, the one that sorts last.
std::string choose_mark(LineSet &set) {
    const unsigned char highest = highest_first_byte(set);
    std::string last;
    for (const char *candidate : inflection_marks) {
        std::string mark = exactly_converted(set, candidate);
        if (mark.empty()) continue;
        if (static_cast<unsigned char>(mark[0]) > highest) return mark;
        if (last.empty() || sorts_before(last, mark)) last = mark;
    }
    return last;
}

std::string choose_ellipsis(LineSet &set) {
    const std::string ellipsis = exactly_converted(set, short_line_ellipsis);
    return ellipsis.empty() ? std::string(cut_mark) : ellipsis;
}

// The longest prefix within room bytes that ends at a character of the output's codeset.
size_t character_boundary(LineSet &set, std::string_view line, size_t room) {
    if (set.conversion == nullptr) return utf8_boundary(line, room);
    Conversion back;
    if (!open_conversion(back, utf8_codeset, set.conversion->to.c_str())) return room;
    size_t end = room;
    while (end > 0 && first_invalid_byte(back, line.substr(0, end)) >= 0) --end;
    close_conversion(back);
    return end;
}

// The lemma's text, its first senses up to the room left, then where its article is; the
// etymology would take the room of the senses.
std::string short_text(const Builder &builder, std::string_view lemma, std::string_view article,
                       size_t room) {
    const std::string senses = without_etymology(article);
    const std::string_view text = senses;
    const size_t kept = short_cut(text, room);
    if (kept == text.size()) return std::string(text);
    return std::string(text.substr(0, kept)) + ' ' + builder.ellipsis + " see " +
           std::string(lemma);
}

std::string compose_line(Builder &builder, std::string_view form,
                         const std::vector<size_t> &named) {
    std::string line = std::string(form) + '\t';
    const size_t start = line.size();
    for (const size_t index : named) {
        const Candidate &candidate = builder.candidates[index];
        const Lemma &lemma = builder.lemmas.all[candidate.lemma];
        const std::string_view word = lemma_word(builder.lemmas, candidate.lemma);
        if (line.size() > start) line += ' ';
        line += builder.mark + ' ';
        line += word;
        line += ": ";
        const size_t used = line.size() - start;
        const size_t room =
            std::max(min_lemma_bytes, used < short_line_bytes ? short_line_bytes - used : 0);
        line +=
            short_text(builder, word,
                       lemma_text(builder.lemmas, lemma, candidate.parts, candidate.senses), room);
        if (line.size() > max_text_bytes) break;
    }
    if (line.size() <= max_text_bytes) return line;
    const size_t room = max_text_bytes - (sizeof cut_mark - 1);
    line.resize(character_boundary(builder.set, line, room));
    return line + cut_mark;
}

// What the lookup sees of the lines to add: it finds a line by its headword and the tab after
// it, and the mark sorts it after the form's own lines, whatever follows.
std::vector<std::string> marked_lines(const Builder &builder) {
    std::vector<std::string> lines;
    lines.reserve(builder.named.size());
    for (const auto &[form, named] : builder.named) {
        lines.push_back(std::string(form) + '\t' + builder.mark);
    }
    return lines;
}

std::vector<std::string> composed_lines(Builder &builder) {
    std::vector<std::string> lines;
    for (const auto &[form, named] : builder.named) {
        lines.push_back(compose_line(builder, form, named));
    }
    return lines;
}

bool is_inflection_line(const Builder &builder, std::string_view line) {
    return definition_of(line).starts_with(builder.mark);
}

bool names_lemma(const Builder &builder, std::string_view line, uint32_t lemma) {
    const std::string_view headword = headword_of(line);
    if (headword == lemma_word(builder.lemmas, lemma)) return true;
    if (!is_inflection_line(builder, line)) return false;
    const auto named = builder.named.find(headword);
    if (named == builder.named.end()) return false;
    return std::any_of(named->second.begin(), named->second.end(),
                       [&](size_t index) { return builder.candidates[index].lemma == lemma; });
}

bool needs_line(const Builder &builder, const std::vector<std::string_view> &sorted,
                const Candidate &candidate) {
    const std::vector<size_t> shown = shown_lines(sorted, candidate.form);
    if (builder.takeovers == Takeovers::prevented && !shown.empty() &&
        !equal_ignoring_ascii_case(headword_of(sorted[shown.front()]), candidate.form)) {
        return !names_lemma(builder, sorted[shown.front()], candidate.lemma);
    }
    for (const size_t index : shown) {
        if (names_lemma(builder, sorted[index], candidate.lemma)) return false;
    }
    return candidate.need == Need::always ||
           (!shown.empty() && !is_inflection_line(builder, sorted[shown.front()]));
}

// The lemma with more senses comes first on a form's line, a doubtful one last; each lemma once
// (a guarded prefix may be a form of the lemma it reached as well).
void name_in_order(Builder &builder, std::string_view form, size_t index) {
    std::vector<size_t> &named = builder.named[form];
    const uint32_t lemma = builder.candidates[index].lemma;
    if (std::any_of(named.begin(), named.end(),
                    [&](size_t other) { return builder.candidates[other].lemma == lemma; })) {
        return;
    }
    const auto rank = [&](size_t candidate) {
        const Candidate &named_one = builder.candidates[candidate];
        return std::pair(named_one.certainty, -builder.lemmas.all[named_one.lemma].senses);
    };
    const auto place = std::find_if(named.begin(), named.end(),
                                    [&](size_t other) { return rank(index) < rank(other); });
    named.insert(place, index);
}

// A prefix ends where a character of the output's codeset begins.
bool ends_character(const Builder &builder, std::string_view word, size_t end) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(word[at]); };
    const Conversion *conversion = builder.set.conversion;
    if (conversion == nullptr || conversion->to == utf8_codeset) return (byte(end) & 0xc0) != 0x80;
    return byte(end) < 0x80 && byte(end - 1) < 0x80;
}

// Each prefix that a fresh line is now the first line to begin with, and that before any line
// was added led the lookup's prefix form to a lemma's line, is a candidate of that lemma: it
// gets a line of its own when the fresh line took it.
void guard_prefixes(Builder &builder, const std::vector<std::string_view> &lines,
                    const std::vector<std::string_view> &sorted) {
    for (size_t j = 0; j < sorted.size(); ++j) {
        const std::string_view form = headword_of(sorted[j]);
        if (!std::binary_search(builder.fresh.begin(), builder.fresh.end(), form) ||
            !is_inflection_line(builder, sorted[j])) {
            continue;
        }
        size_t shared = 0;
        if (j > 0) {
            const std::string_view before = sorted[j - 1];
            while (shared < form.size() && shared < before.size() &&
                   before[shared] == form[shared]) {
                ++shared;
            }
        }
        for (size_t end = shared + 1; end < form.size(); ++end) {
            if (!ends_character(builder, form, end)) continue;
            const std::string prefix(form.substr(0, end));
            const auto served = std::lower_bound(lines.begin(), lines.end(), prefix);
            if (served == lines.end() || !served->starts_with(prefix)) continue;
            const std::string_view word = headword_of(*served);
            const uint32_t lemma = lemma_place(builder.lemmas, word);
            if (word == prefix || lemma == no_lemma) continue;
            const std::vector<size_t> shown = shown_lines(lines, prefix);
            if (shown.empty() || lines[shown.front()] != *served) continue;
            if (builder.guarded.emplace(prefix, lemma).second) {
                add_candidate(
                    builder.lemmas, builder.form_bytes, builder.candidates,
                    {prefix, lemma, every_part, Senses::of_parts, Need::always, Certainty::sure});
            }
        }
    }
}

// The order of candidates: by form, then by lemma's word (each lemma's word is its own).
struct CandidateOrder {
    const Lemmas &lemmas;
    bool operator()(const Candidate &a, const Candidate &b) const {
        if (a.form != b.form) return a.form < b.form;
        if (a.lemma != b.lemma) return lemma_word(lemmas, a.lemma) < lemma_word(lemmas, b.lemma);
        return std::pair(a.senses, a.need) < std::pair(b.senses, b.need);
    }
};

// The held candidates that the sorted lines lead astray, by their place.
std::vector<size_t> misled_held(const Builder &builder,
                                const std::vector<std::string_view> &sorted) {
    std::vector<size_t> misled;
    for (size_t i = 0; i < builder.candidates.size(); ++i) {
        const Candidate &candidate = builder.candidates[i];
        const auto named = builder.named.find(candidate.form);
        const bool on_line =
            named != builder.named.end() &&
            std::find(named->second.begin(), named->second.end(), i) != named->second.end();
        if (!on_line && needs_line(builder, sorted, candidate)) misled.push_back(i);
    }
    return misled;
}

// A made candidate is on its form's line when its lemma is: each form and lemma is one.
bool lemma_on_line(const Builder &builder, const Candidate &candidate) {
    const auto named = builder.named.find(candidate.form);
    return named != builder.named.end() &&
           std::any_of(named->second.begin(), named->second.end(), [&](size_t index) {
               return builder.candidates[index].lemma == candidate.lemma;
           });
}

// The candidates made from every lemma that the sorted lines lead astray, held from now on in
// the order of candidates, by their place.
std::vector<size_t> misled_made(Builder &builder, const std::vector<std::string_view> &sorted) {
    Candidates own;
    Candidates misled;
    for (uint32_t place = 0; place < builder.lemmas.all.size(); ++place) {
        builder.own_candidates(builder, own, place);
        for (Candidate candidate : own) {
            // Most need no line: asking the lookup first spares finding their forms among the
            // named ones.
            if (!needs_line(builder, sorted, candidate) || lemma_on_line(builder, candidate))
                continue;
            candidate.form = keep_bytes(builder.form_bytes, candidate.form);
            misled.push_back(candidate);
        }
    }
    std::sort(misled.begin(), misled.end(), CandidateOrder{builder.lemmas});
    std::vector<size_t> places;
    for (const Candidate &candidate : misled) {
        places.push_back(builder.candidates.size());
        builder.candidates.push_back(candidate);
    }
    return places;
}

// Adds the candidates that the lines so far lead astray; false when there were none.
bool add_misled(Builder &builder, const std::vector<std::string_view> &lines) {
    std::vector<std::string> added = marked_lines(builder);
    std::sort(added.begin(), added.end(), sorts_before);
    std::vector<std::string_view> sorted(lines.size() + added.size());
    std::merge(lines.begin(), lines.end(), added.begin(), added.end(), sorted.begin(),
               sorts_before);
    if (builder.takeovers == Takeovers::prevented) guard_prefixes(builder, lines, sorted);
    const std::vector<size_t> misled =
        builder.own_candidates ? misled_made(builder, sorted) : misled_held(builder, sorted);
    builder.fresh.clear();
    for (const size_t index : misled) {
        name_in_order(builder, builder.candidates[index].form, index);
        builder.fresh.push_back(builder.candidates[index].form);
    }
    std::sort(builder.fresh.begin(), builder.fresh.end());
    builder.fresh.erase(std::unique(builder.fresh.begin(), builder.fresh.end()),
                        builder.fresh.end());
    return !misled.empty();
}

}  // namespace

// Only a lemma with the form's part of speech: might is no form of the month May.
// The form may view a temporary: the candidate kept views a copy among the form bytes.
void add_candidate(const Lemmas &lemmas, KeptBytes &bytes, Candidates &to, Candidate candidate) {
    if (candidate.lemma == no_lemma) return;
    const Lemma &lemma = lemmas.all[candidate.lemma];
    if (candidate.form == lemma_word(lemmas, candidate.lemma) || !is_selectable(candidate.form))
        return;
    if ((lemma.parts & candidate.parts) == 0) return;
    candidate.form = keep_bytes(bytes, candidate.form);
    to.push_back(candidate);
}

std::string_view lemma_word(const Lemmas &lemmas, uint32_t place) {
    return headword_of((*lemmas.set_lines)[lemmas.lines[lemmas.all[place].first_line]]);
}

// One candidate per form and lemma among those from first on, with the parts of all, the whole
// article before a first sense; those that repeat one before first go.
void merge_candidates(const Lemmas &lemmas, Candidates &candidates, size_t first) {
    const auto from = candidates.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(from, candidates.end(), CandidateOrder{lemmas});
    const auto same = [](Candidate &kept, const Candidate &next) {
        const bool repeated = kept.form == next.form && kept.lemma == next.lemma;
        if (repeated && next.senses == Senses::of_parts) kept.parts |= next.parts;
        if (repeated && next.certainty == Certainty::sure) kept.certainty = Certainty::sure;
        return repeated;
    };
    candidates.erase(std::unique(from, candidates.end(), same), candidates.end());
    if (first == 0) return;
    std::set<std::pair<std::string_view, uint32_t>> earlier;
    for (size_t i = 0; i < first; ++i) earlier.emplace(candidates[i].form, candidates[i].lemma);
    candidates.erase(
        std::remove_if(candidates.begin() + static_cast<std::ptrdiff_t>(first), candidates.end(),
                       [&](const Candidate &candidate) {
                           return earlier.count({candidate.form, candidate.lemma}) > 0;
                       }),
        candidates.end());
}

// Names each candidate on its form's line where the lookup would not lead the form to its
// lemma, until the added lines mislead no other form.
void name_misled(Builder &builder, const std::vector<std::string_view> &lines) {
    while (add_misled(builder, lines)) {
    }
}

// Views of the set's lines, which stay as they are until the added ones are appended.
std::vector<std::string_view> sorted_lines(const LineSet &set) {
    std::vector<std::string_view> lines = set.lines;
    std::sort(lines.begin(), lines.end(), sorts_before);
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

Builder new_builder(LineSet &set, const std::vector<LineRange> &lemma_lines, Takeovers takeovers) {
    // The room the lines grew into goes before the forms are weighed.
    set.lines.shrink_to_fit();
    return {set,
            collect_lemmas(set, lemma_lines),
            {},
            {},
            {},
            {},
            choose_mark(set),
            choose_ellipsis(set),
            {},
            takeovers,
            {},
            {}};
}

// Once the lines are composed, what led to them goes before the set's lines grow, so that the
// two are never held at the same time.
int64_t append_named_lines(Builder &builder) {
    std::vector<std::string> added = composed_lines(builder);
    builder.candidates = {};
    builder.form_bytes = {};
    builder.own_bytes = {};
    builder.named = {};
    builder.fresh = {};
    builder.guarded = {};
    builder.lemmas = {};
    builder.set.lines.reserve(builder.set.lines.size() + added.size());
    for (const std::string &line : added) add_line(builder.set, line);
    return static_cast<int64_t>(added.size());
}

int64_t add_form_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                       const std::vector<std::vector<FormOfLemma>> &tiers) {
    Builder builder = new_builder(set, lemma_lines, Takeovers::prevented);
    const std::vector<std::string_view> lines = sorted_lines(set);
    for (const std::vector<FormOfLemma> &tier : tiers) {
        const size_t first = builder.candidates.size();
        for (const FormOfLemma &form : tier) {
            add_candidate(builder.lemmas, builder.form_bytes, builder.candidates,
                          {form.form, lemma_place(builder.lemmas, form.lemma), every_part,
                           Senses::of_parts, Need::always, Certainty::sure});
        }
        merge_candidates(builder.lemmas, builder.candidates, first);
        name_misled(builder, lines);
    }
    return append_named_lines(builder);
}
