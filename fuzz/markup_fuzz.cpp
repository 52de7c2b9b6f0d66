// Fuzzes the text of StarDict articles: the split into typed fields and the markup stripper.
// Stripping never adds bytes, and keeps valid UTF-8 valid.
#include "dict/common/text_fold.h"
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
    return 0;
}
