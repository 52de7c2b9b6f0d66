// The word spelt with plain letters, the lookup's last resort.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "lookup/plain_letters.h"

namespace {

struct PlainCase {
    std::string word;
    std::string plain;  // empty: no plain form
};

// iconv transliterates by the tables of LC_CTYPE, as the program's locale sets it.
class PlainLetterForm : public ::testing::Test {
  protected:
    // The locale belongs to the whole process, so it is set back for the tests that run
    // afterwards.
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

// setlocale returns null for a locale that isn't installed and leaves the current one in place;
// the tests then skip.
bool use_locale(const char *name) {
    return std::setlocale(LC_CTYPE, name) != nullptr;
}

// An empty result stands for no plain form. The word's own form is freed before the plain one is
// read, so the plain form may not share its text.
std::string plain_of(const std::string &word, const char *codeset) {
    QueryForm *form = query_form_from(word.data(), static_cast<int32_t>(word.size()));
    QueryForm *plain = plain_letter_form(form, codeset);
    query_form_free(form);
    if (plain == nullptr) return {};
    EXPECT_EQ(plain->text[plain->length], '\0');
    EXPECT_EQ(plain->exact, 1);
    std::string text(plain->text, plain->length);
    query_form_free(plain);
    return text;
}

TEST_F(PlainLetterForm, ReducesLettersToPlainOnesInUtf8) {
    if (!use_locale("C.UTF-8")) GTEST_SKIP() << "C.UTF-8 is missing (package libc-bin)";
    const PlainCase cases[] = {
        {"caf\u00e9", "cafe"},
        {"na\u00efve", "naive"},
        {"Stra\u00dfe", "Strasse"},
        {"\u00c5ngstr\u00f6m", "Angstrom"},
        {"d\u00e9j\u00e0-vu", "deja-vu"},
        {"can\u2019t", "can't"},
        {"cafe", ""},
        {"\u65e5\u672c", ""},
        {"caf\u00e9\u65e5", ""},
        {"\xe9t\xe9", ""},
        {"what?\u00e9", "what?e"},
    };
    for (const PlainCase &c : cases) EXPECT_EQ(plain_of(c.word, "UTF-8"), c.plain) << c.word;
}

TEST_F(PlainLetterForm, ReducesLettersToPlainOnesInLatin1) {
    if (!use_locale("en_US.ISO-8859-1"))
        GTEST_SKIP() << "en_US.ISO-8859-1 is missing (package locales)";
    // The literal with \xdf is split because a hex escape would take the following e as another
    // digit.
    const PlainCase cases[] = {
        {"caf\xe9", "cafe"},
        {"na\xefve", "naive"},
        {"Stra\xdf"
         "e",
         "Strasse"},
        {"\xc5", "A"},
        {"cafe", ""},
    };
    for (const PlainCase &c : cases) {
        EXPECT_EQ(plain_of(c.word, "ISO-8859-1"), c.plain) << c.word;
    }
}

}  // namespace
