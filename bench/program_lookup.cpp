// The program's lookup, counted and freed, and the benchmarks' dictionary arguments.
#include "program_lookup.h"

#include "lookup/dictionary.h"

int32_t program_lookup(const std::string &path, const std::string &word) {
    QueryForm *first = query_form_from(word.data(), static_cast<int32_t>(word.size()));
    ResultEntry *results = lookup_word(path.c_str(), first).results;
    int32_t entries = 0;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) ++entries;
    result_list_free(results);
    // The chain is the caller's; build_query_forms linked it behind first.
    query_form_chain_free(first);
    return entries;
}

bool add_named_dictionary(const std::string &argument, NamedDictionaries &dictionaries) {
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) return false;
    dictionaries.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    return true;
}
