// Where a Hunspell dictionary's two files are, and which word files the tool reads at all.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where the Hunspell dictionaries are looked for when DICPATH does not say, as Hunspell does.
constexpr char hunspell_folder[] = "/usr/share/hunspell";
// A .aff, .dic, word list or exception list is read whole into memory by libhunspell or rule
// by rule; the largest Debian ships (el_GR.dic) is 10 MB.
constexpr uint64_t max_word_file_bytes = uint64_t{64} << 20;

struct HunspellFiles {
    std::string aff;
    std::string dic;
};

// The first folder of DICPATH (or the default one) that holds NAME.aff and NAME.dic.
bool find_hunspell_files(std::string_view name, HunspellFiles &found);
// Why the file is not read: "not a regular file", "larger than 67108864 bytes", or why it
// cannot be examined; empty when it may be read.
std::string word_file_fault(const std::string &path);
