// The chain of candidate forms of a selected word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lookup/query_form.h"

namespace {

using Chain = std::vector<std::pair<std::string, int>>;

// Copies each form's text and exact flag out of the chain before freeing it, so the cases can be
// compared as plain values. The lengths are passed on, which keeps a NUL inside a word.
Chain forms_of(const std::string &selection, Apostrophes apostrophes = Apostrophes::as_selected) {
    QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
    Chain chain;
    // The chain must begin with the very form passed in, as the loop and the freeing below start
    // from it.
    EXPECT_EQ(build_query_forms(first, apostrophes), first);
    for (const QueryForm *form = first; form != nullptr; form = form->next) {
        EXPECT_EQ(form->text[form->length], '\0');
        chain.emplace_back(std::string(form->text, form->length), form->exact);
    }
    query_form_chain_free(first);
    return chain;
}

struct FormCase {
    std::string selection;
    Chain forms;
};

TEST(BuildQueryForms, LinksEachChangedFormThenThePrefixForm) {
    using namespace std::string_literals;
    // Each form is made from the one before. "Running," loses its comma, then its capital, then
    // "ing" with the doubled n, which gives "run"; the same text follows with exact 0 as the
    // prefix form. A step that changes nothing adds no form, so "cat" has just two. Control bytes
    // are gone from the first form already, but a NUL is kept, and the two-byte capital in
    // \xc3\x89lan is not lowered.
    const FormCase cases[] = {
        {"Stopped", {{"Stopped", 1}, {"stopped", 1}, {"stopp", 1}, {"stopp", 0}}},
        {"Studies", {{"Studies", 1}, {"studies", 1}, {"study", 1}, {"study", 0}}},
        {"studied", {{"studied", 1}, {"study", 1}, {"study", 0}}},
        {"Bigger", {{"Bigger", 1}, {"bigger", 1}, {"big", 1}, {"big", 0}}},
        {"Biggest", {{"Biggest", 1}, {"biggest", 1}, {"big", 1}, {"big", 0}}},
        {"Running,", {{"Running,", 1}, {"Running", 1}, {"running", 1}, {"run", 1}, {"run", 0}}},
        {"NASA", {{"NASA", 1}, {"nASA", 1}, {"nasa", 1}, {"nasa", 0}}},
        {"seeing", {{"seeing", 1}, {"se", 1}, {"se", 0}}},
        {"killer", {{"killer", 1}, {"kil", 1}, {"kil", 0}}},
        {"runners", {{"runners", 1}, {"runner", 1}, {"runner", 0}}},
        {"things", {{"things", 1}, {"thing", 1}, {"th", 1}, {"th", 0}}},
        {"word", {{"word", 1}, {"wor", 1}, {"wor", 0}}},
        {"cat", {{"cat", 1}, {"cat", 0}}},
        {"a", {{"a", 1}, {"a", 0}}},
        {"s", {{"s", 1}, {"", 1}, {"", 0}}},
        {"d", {{"d", 1}, {"", 1}, {"", 0}}},
        {"...", {{"...", 1}, {".", 1}, {"", 1}, {"", 0}}},
        {"  cat  ", {{"  cat  ", 1}, {"  cat", 1}, {"cat", 1}, {"cat", 0}}},
        {"e.g.", {{"e.g.", 1}, {"e.g", 1}, {"e.g", 0}}},
        {"ice cream", {{"ice cream", 1}, {"ice cream", 0}}},
        {"\x01\x02\x03", {{"", 1}, {"", 0}}},
        {"\xc3\x89lan", {{"\xc3\x89lan", 1}, {"\xc3\x89lan", 0}}},
        {"\t\x1b"
         "cat\r\n",
         {{"cat", 1}, {"cat", 0}}},
        {"ca\0t"s, {{"ca\0t"s, 1}, {"ca\0t"s, 0}}},
        {"ed", {{"ed", 1}, {"e", 1}, {"e", 0}}},
        {"ies", {{"ies", 1}, {"i", 1}, {"i", 0}}},
        {"tries", {{"tries", 1}, {"try", 1}, {"try", 0}}},
        {"color", {{"color", 1}, {"col", 1}, {"col", 0}}},
        {"sweeter", {{"sweeter", 1}, {"sweet", 1}, {"sweet", 0}}},
        {"", {{"", 1}, {"", 0}}},
    };
    for (const FormCase &c : cases) EXPECT_EQ(forms_of(c.selection), c.forms) << c.selection;
}

// Only the forms after the selection read them as ', so that a line spelt with ’ comes first.
TEST(BuildQueryForms, TypographicApostrophesAreReadAsTheAsciiOneAfterTheSelection) {
    const FormCase cases[] = {
        {"can\u2019t", {{"can\u2019t", 1}, {"can't", 1}, {"can't", 0}}},
        {"Python\u2018s",
         {{"Python\u2018s", 1}, {"Python's", 1}, {"python's", 1}, {"python'", 1}, {"python'", 0}}},
        {"we\u02bcll,", {{"we\u02bcll,", 1}, {"we'll,", 1}, {"we'll", 1}, {"we'll", 0}}},
        {"\u201cno\u201d", {{"\u201cno\u201d", 1}, {"\u201cno\u201d", 0}}},
        {"\xe2\x80", {{"\xe2\x80", 1}, {"\xe2\x80", 0}}},
        {"don't", {{"don't", 1}, {"don't", 0}}},
    };
    for (const FormCase &c : cases) {
        EXPECT_EQ(forms_of(c.selection, Apostrophes::typographic_as_ascii), c.forms) << c.selection;
    }
    // Without the option the mark is kept in the prefix form as well.
    EXPECT_EQ(forms_of("can\u2019t"), (Chain{{"can\u2019t", 1}, {"can\u2019t", 0}}));
}

TEST(BuildQueryForms, NeverGrowsAndHoldsAtMostTenForms) {
    // These selections combine several changes in one word: spaces or punctuation around it,
    // capitals, an ending and a typographic apostrophe.
    const std::string selections[] = {"  Unhappiest,  ", "RUNNINGS.", ";;Tried;;",
                                      std::string("\x7f") + "Z", "  Can\u2019tings,  "};
    for (const std::string &selection : selections) {
        const Chain chain = forms_of(selection, Apostrophes::typographic_as_ascii);
        ASSERT_LE(chain.size(), static_cast<size_t>(max_query_forms)) << selection;
        for (size_t i = 1; i < chain.size(); ++i) {
            // Lowering a letter keeps the length and each other step shortens the text, even "ied"
            // to "y", so a form never needs more room than the one before it.
            EXPECT_LE(chain[i].first.size(), chain[i - 1].first.size()) << selection;
        }
        // The chain ends in the prefix form, which repeats the text of the last exact form.
        // Reading the last but one entry is possible because even an empty selection gives two
        // forms.
        EXPECT_EQ(chain.back().second, 0);
        EXPECT_EQ(chain.back().first, chain[chain.size() - 2].first);
    }
}

}  // namespace
