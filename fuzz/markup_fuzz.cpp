// Fuzzes the text of articles: the split of StarDict's into typed fields, the markup stripper,
// and GCIDE's notation. Stripping never adds bytes; both keep valid UTF-8 valid, and an
// article always has a headword.
#include "dict/common/text_fold.h"
#include "dict/sources/gcide_notation.h"
#include "dict/sources/stardict_article.h"
#include "fuzz_input.h"

namespace {

bool is_valid_utf8(std::string text) {
    return drop_invalid_utf8(text).count == 0;
}

}  // namespace

// Input: the length of a sametypesequence, the sequence, then the article.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const std::string types = input.bytes(input.byte() % 8);
    const std::string article = input.rest();
    const std::string stripped = strip_markup(article);
    FUZZ_CHECK(stripped.size() <= article.size());
    if (is_valid_utf8(article)) FUZZ_CHECK(is_valid_utf8(stripped));
    const std::string text = stardict_article_text(article, types);
    FUZZ_CHECK(text.size() <= article.size() + types.size());
    const std::string decoded = decode_gcide_article(article, nullptr);
    if (is_valid_utf8(article)) FUZZ_CHECK(is_valid_utf8(decoded));
    const std::vector<std::string> headwords = gcide_headwords(types, article, nullptr);
    FUZZ_CHECK(!headwords.empty());
    return 0;
}
