// Lists of result entries drawn at random from pieces of text: the inputs on which the tests
// compare layout_results with the scan that measures every prefix.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "lookup/result_entry.h"

struct EntryRecipe {
    std::span<const char *const> pieces;  // what the texts are made of
    uint32_t most_entries;
    uint32_t most_pieces;  // a text has fewer pieces than this
    int32_t longest_head;
};

struct RandomEntries {
    std::vector<std::string> texts;
    std::vector<ResultEntry> entries;  // chained in order, each pointing into its text
};

inline RandomEntries random_entries(std::mt19937 &random, const EntryRecipe &recipe) {
    RandomEntries drawn;
    drawn.texts.resize(1 + random() % recipe.most_entries);
    for (std::string &text : drawn.texts) {
        for (uint32_t n = random() % recipe.most_pieces; n > 0; --n) {
            text += recipe.pieces[random() % recipe.pieces.size()];
        }
    }
    for (std::string &text : drawn.texts) {
        const auto length = static_cast<int32_t>(text.size());
        const int32_t heads = std::min(length, recipe.longest_head) + 1;
        drawn.entries.push_back(
            {length, static_cast<int32_t>(random() % heads), text.data(), nullptr});
    }
    for (size_t i = 0; i + 1 < drawn.entries.size(); ++i) {
        drawn.entries[i].next = &drawn.entries[i + 1];
    }
    return drawn;
}
