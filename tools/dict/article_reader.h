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
};

using ArticleSink = void (*)(void *context, const ArticleRef &ref, std::string_view article);

// Sorts refs by offset and hands each article to sink. Reports a read error or an article
// past the end of the data, naming the file and the offset, and returns false.
bool read_articles(const char *data_path, std::vector<ArticleRef> &refs, ArticleSink sink,
                   void *context);
// The first of the names that can be read, or an empty string.
std::string first_readable(const std::vector<std::string> &names);
