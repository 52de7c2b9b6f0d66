// Fuzzes build_query_forms: the shape of the chain on any bytes of any length, with the
// typographic apostrophes kept and read as the ASCII one.
#include <string>

#include "base/control_byte.h"
#include "fuzz_input.h"
#include "lookup/query_form.h"

namespace {

bool is_control(char byte) {
    return is_control_byte(static_cast<unsigned char>(byte));
}

// The first form after its in-place trim: trailing control bytes down to index 1, then the
// leading ones.
std::string trimmed(std::string text) {
    while (text.size() > 1 && is_control(text.back())) text.pop_back();
    // A text of control bytes alone keeps one byte through the loop above, and this scan takes it:
    // two newlines become one, then an empty string.
    size_t leading = 0;
    while (leading < text.size() && is_control(text[leading])) ++leading;
    return text.substr(leading);
}

int upper_case_letters(const QueryForm *form) {
    int count = 0;
    for (int32_t i = 0; i < form->length; ++i)
        count += form->text[i] >= 'A' && form->text[i] <= 'Z';
    return count;
}

std::string text_of(const QueryForm *form) {
    return std::string(form->text, form->length);
}

constexpr char right_single_quote[] = "\u2019";

// Holds each form against the one before it: neither length nor capitals may grow, and the last,
// the only inexact one, repeats its predecessor.
void check_chain(const QueryForm *first, const std::string &selection, Apostrophes apostrophes) {
    FUZZ_CHECK(text_of(first) == trimmed(selection));
    int count = 0;
    const QueryForm *before = nullptr;
    for (const QueryForm *form = first; form != nullptr; before = form, form = form->next) {
        ++count;
        // Checked on each step, so a chain that loops back on itself fails here instead of running
        // forever.
        FUZZ_CHECK(count <= max_query_forms);
        FUZZ_CHECK(form->length >= 0);
        FUZZ_CHECK(form->text[form->length] == '\0');
        // The first form is exempt, since it must equal the trimmed selection and so may still
        // hold the quote.
        if (before != nullptr && apostrophes == Apostrophes::typographic_as_ascii) {
            FUZZ_CHECK(text_of(form).find(right_single_quote) == std::string::npos);
        }
        if (before != nullptr) {
            FUZZ_CHECK(form->length <= before->length);
            FUZZ_CHECK(upper_case_letters(form) <= upper_case_letters(before));
        }
        if (form->next != nullptr) {
            FUZZ_CHECK(form->exact == 1);
            // Only the prefix form repeats the text before it.
            if (before != nullptr) {
                // From "Cat" to "cat" the length stays 3 but the capitals fall from 1 to 0, which
                // passes; an unchanged text fails.
                FUZZ_CHECK(form->length < before->length ||
                           upper_case_letters(form) < upper_case_letters(before));
            }
        } else {
            FUZZ_CHECK(form->exact == 0);
            // A lone form fails too, so even an empty selection must give two.
            FUZZ_CHECK(before != nullptr && text_of(form) == text_of(before));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string selection(reinterpret_cast<const char *>(data), size);
    for (const Apostrophes apostrophes :
         {Apostrophes::as_selected, Apostrophes::typographic_as_ascii}) {
        // Made afresh for each mode, as the chain is built onto this form and freed with it.
        QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(size));
        QueryForm *chain = build_query_forms(first, apostrophes);
        FUZZ_CHECK(chain == first);
        check_chain(chain, selection, apostrophes);
        query_form_chain_free(chain);
    }
    return 0;
}
