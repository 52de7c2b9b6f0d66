// Builds the chain of candidate forms of a selected word.
#include "lookup/query_form.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/ascii_case.h"
#include "base/control_byte.h"
#include "base/plain_punctuation.h"
#include "base/utf8_character.h"
#include "lookup/lookup_reports.h"

namespace {

bool is_separator_byte(unsigned char byte) {
    return byte == '\t' || byte == ' ' || byte == ',' || byte == '.' || byte == ':' || byte == ';';
}

// Shortens the text in place and keeps its closing NUL; count must not exceed the length.
void remove_bytes(QueryForm *form, int32_t count) {
    form->length -= count;
    form->text[form->length] = '\0';
}

// Clears bytes of the class from the end down to index 1; index 0 is never looked at.
template <typename ByteClass>
int32_t clear_trailing(QueryForm *form, ByteClass in_class) {
    int32_t removed = 0;
    while (form->length > 1 && in_class(static_cast<unsigned char>(form->text[form->length - 1]))) {
        remove_bytes(form, 1);
        ++removed;
    }
    return removed;
}

template <typename ByteClass>
int32_t count_leading(const QueryForm *form, ByteClass in_class) {
    int32_t count = 0;
    while (count < form->length && in_class(static_cast<unsigned char>(form->text[count]))) {
        ++count;
    }
    return count;
}

// A text of control bytes alone ends up empty: the trailing pass stops at index 0, and the leading
// pass then takes that last byte.
void trim_control_bytes(QueryForm *form) {
    clear_trailing(form, is_control_byte);
    const int32_t leading = count_leading(form, is_control_byte);
    if (leading == 0) return;
    // The two ranges may overlap, hence memmove. The NUL is not moved with them; remove_bytes
    // writes a new one.
    std::memmove(form->text, form->text + leading, form->length - leading);
    remove_bytes(form, leading);
}

bool trim_trailing_separators(QueryForm *form) {
    return clear_trailing(form, is_separator_byte) > 0;
}

enum class StepResult { unchanged, changed, out_of_memory };

StepResult changed_if(bool changed) {
    return changed ? StepResult::changed : StepResult::unchanged;
}

// Gives the form a fresh buffer without its leading separators.
StepResult trim_leading_separators(QueryForm *form) {
    const int32_t leading = count_leading(form, is_separator_byte);
    if (leading == 0) return StepResult::unchanged;
    const int32_t kept = form->length - leading;
    // The new buffer is obtained before the old one is freed, so the form is still whole when
    // malloc fails.
    char *text = static_cast<char *>(std::malloc(kept + 1));
    if (text == nullptr) return StepResult::out_of_memory;
    // The extra byte carries the NUL along, also when nothing but separators was left and kept is
    // 0.
    std::memcpy(text, form->text + leading, kept + 1);
    std::free(form->text);
    form->text = text;
    form->length = kept;
    return StepResult::changed;
}

bool lower_first_letter(QueryForm *form) {
    // In an empty form this reads the closing NUL, which is no capital, so the form counts as
    // unchanged.
    if (!is_ascii_upper(static_cast<unsigned char>(form->text[0]))) return false;
    form->text[0] = lower_ascii_byte(form->text[0]);
    return true;
}

// Runs after lower_first_letter, so "NASA" yields both "nASA" and "nasa" as forms.
bool lower_all_letters(QueryForm *form) {
    bool changed = false;
    for (int32_t i = 0; i < form->length; ++i) {
        if (is_ascii_upper(static_cast<unsigned char>(form->text[i]))) {
            form->text[i] = lower_ascii_byte(form->text[i]);
            changed = true;
        }
    }
    return changed;
}

// An ending of ending_length bytes goes, with the second of two equal bytes before it.
int32_t ending_with_double(const QueryForm *form, int32_t ending_length) {
    // For "bigger" with an ending of 2, n is 6 and the bytes at 2 and 3 are both g, so 3 bytes go
    // and "big" remains. The length test leaves at least two bytes whenever a double is shortened.
    const int32_t n = form->length;
    const char *t = form->text;
    const bool doubled =
        n >= ending_length + 3 && t[n - ending_length - 2] == t[n - ending_length - 1];
    return doubled ? ending_length + 1 : ending_length;
}

// Expects lower-case text. The length tests leave at least one byte of the word; "biggest" loses
// "est" and one g to become "big".
bool remove_er_or_est(QueryForm *form) {
    const int32_t n = form->length;
    const char *t = form->text;
    if (n >= 3 && t[n - 1] == 'r' && (t[n - 2] == 'e' || t[n - 2] == 'o')) {
        remove_bytes(form, ending_with_double(form, 2));
        return true;
    }
    if (n >= 4 && t[n - 1] == 't' && t[n - 2] == 's' && t[n - 3] == 'e') {
        remove_bytes(form, ending_with_double(form, 3));
        return true;
    }
    return false;
}

bool remove_s_or_d(QueryForm *form) {
    const int32_t n = form->length;
    char *t = form->text;
    if (n < 1 || (t[n - 1] != 's' && t[n - 1] != 'd')) return false;
    if (n >= 3 && t[n - 2] == 'e') {
        // "cities" becomes "city": the i before "es" turns into y, then two bytes go. With only
        // three bytes, "ies", the i stays as it is.
        if (n >= 4 && t[n - 3] == 'i') t[n - 3] = 'y';
        remove_bytes(form, 2);
    } else {
        // A lone "s" or "d" becomes an empty form here.
        remove_bytes(form, 1);
    }
    return true;
}

// The text only shrinks: each apostrophe of two or three bytes becomes one.
bool read_apostrophes_as_ascii(QueryForm *form) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(form->text);
    int32_t kept = 0;
    bool changed = false;
    for (int32_t i = 0; i < form->length;) {
        const Utf8Character character = decode_utf8(bytes + i, form->length - i);
        if (character.length > 1 && plain_equivalent(character.code_point) == ascii_apostrophe) {
            form->text[kept++] = ascii_apostrophe[0];
            i += character.length;
            changed = true;
            continue;
        }
        form->text[kept++] = form->text[i++];
    }
    remove_bytes(form, form->length - kept);
    return changed;
}

bool remove_ing(QueryForm *form) {
    const int32_t n = form->length;
    // Four bytes are the least, so that something is left before "ing". "running" also loses its
    // second n and becomes "run".
    if (n < 4 || std::memcmp(form->text + n - 3, "ing", 3) != 0) return false;
    remove_bytes(form, ending_with_double(form, 3));
    return true;
}

}  // namespace

// The text is left unfilled: the caller has to write the length bytes and the NUL after them. A
// new form asks for an exact headword until exact is changed.
QueryForm *query_form_new(int32_t length) {
    auto *form = static_cast<QueryForm *>(std::malloc(sizeof(QueryForm)));
    if (form == nullptr) {
        std::perror(malloc_call);
        return nullptr;
    }
    form->text = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
    if (form->text == nullptr) {
        std::perror(malloc_call);
        std::free(form);
        return nullptr;
    }
    form->length = length;
    form->exact = 1;
    form->next = nullptr;
    return form;
}

QueryForm *query_form_from(const char *bytes, int32_t length) {
    QueryForm *form = query_form_new(length);
    if (form == nullptr) return nullptr;
    std::memcpy(form->text, bytes, static_cast<size_t>(length));
    form->text[length] = '\0';
    return form;
}

void query_form_free(QueryForm *form) {
    std::free(form->text);
    std::free(form);
}

void query_form_chain_free(QueryForm *first) {
    while (first != nullptr) {
        // The link has to be read before the form that holds it is freed.
        QueryForm *next = first->next;
        query_form_free(first);
        first = next;
    }
}

// Returns first_form itself, trimmed in place, with the other candidates linked behind it from the
// closest to the most reduced. When memory runs out the chain simply ends early, and what was
// built so far remains usable.
QueryForm *build_query_forms(QueryForm *first_form, Apostrophes apostrophes) {
    trim_control_bytes(first_form);
    using Step = StepResult (*)(QueryForm *);
    const Step apostrophe_step =
        apostrophes == Apostrophes::typographic_as_ascii
            ? [](QueryForm *f) { return changed_if(read_apostrophes_as_ascii(f)); }
            : [](QueryForm *) { return StepResult::unchanged; };
    // Order matters, as each step works on the last form that changed: separators must go before
    // the endings can be seen, and the ending tests know only lower-case letters. "Meetings,"
    // gives "Meetings", "meetings", "meeting" and "meet". The first form, these eight steps and
    // the prefix form make max_query_forms, so a new step needs that constant raised.
    const Step steps[] = {
        apostrophe_step,
        [](QueryForm *f) { return changed_if(trim_trailing_separators(f)); },
        trim_leading_separators,
        [](QueryForm *f) { return changed_if(lower_first_letter(f)); },
        [](QueryForm *f) { return changed_if(lower_all_letters(f)); },
        [](QueryForm *f) { return changed_if(remove_er_or_est(f)); },
        [](QueryForm *f) { return changed_if(remove_s_or_d(f)); },
        [](QueryForm *f) { return changed_if(remove_ing(f)); },
    };
    QueryForm *base = first_form;
    for (const Step step : steps) {
        // The step alters a copy, so the form before it stays in the chain as a candidate of its
        // own.
        QueryForm *copy = query_form_from(base->text, base->length);
        if (copy == nullptr) return first_form;
        const StepResult result = step(copy);
        if (result == StepResult::changed) {
            base->next = copy;
            base = copy;
            continue;
        }
        // An unchanged copy would only repeat the search for base, so it is dropped and the next
        // step starts from base again.
        query_form_free(copy);
        if (result == StepResult::out_of_memory) return first_form;
    }
    // The last form repeats the most reduced text but accepts headwords that merely begin with it.
    // It is added even when no step changed anything, and stands last so that the exact forms come
    // before it.
    QueryForm *prefix = query_form_from(base->text, base->length);
    if (prefix == nullptr) return first_form;
    prefix->exact = 0;
    base->next = prefix;
    return first_form;
}
