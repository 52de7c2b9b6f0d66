// The articles of a dictd or StarDict data file, plain or dictzip, read in one forward pass.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ArticleRef {
    std::string headword;
    uint64_t offset;
    uint64_t size;
    int64_t entry = 0;                // where the index lists it: its line, or its offset
    const char *listed_in = nullptr;  // the index, when the reader has more than one
};

// article holds at most kept_article_bytes; a shorter one than ref.size was cut there.
using ArticleSink = void (*)(void *context, const ArticleRef &ref, std::string_view article);

// Reports an article that claims more than max_article_bytes or that ends past the largest
// offset, naming the index, the entry and its headword, and returns false.
bool claim_is_sound(const char *index_path, const char *unit, const ArticleRef &ref);
// Sorts refs by offset and hands each article to sink. Reports a read error or an article
// past the end of the data, naming the file and the offset, and returns false.
bool read_articles(const char *data_path, std::vector<ArticleRef> &refs, ArticleSink sink,
                   void *context);
// The first of the names that can be read, or an empty string.
std::string first_readable(const std::vector<std::string> &names);
// The data file of a dictd or StarDict dictionary: NAME.dict.dz, else NAME.dict; empty when
// neither can be read.
std::string data_file_beside(const std::string &base);
