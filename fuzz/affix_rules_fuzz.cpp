// Fuzzes the reading of a Hunspell .aff and the forms that its rules make of one .dic entry:
// never more forms than asked, none empty, none the stem itself, none twice.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dict/inflections/affix_rules.h"
#include "fuzz_input.h"

// Input: the most forms, the .dic line up to its newline, then the .aff.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const size_t most = input.byte() % 64;
    const std::string rest = input.rest();
    const size_t newline = rest.find('\n');
    const std::string dic_line = rest.substr(0, newline);
    std::vector<std::string> aff;
    if (newline != std::string::npos) {
        std::istringstream lines(rest.substr(newline + 1));
        for (std::string line; std::getline(lines, line);) aff.push_back(line);
    }
    aff_codeset(aff);
    const AffixRules rules = parse_affix_rules(aff);
    const auto [stem, flags] = dic_entry(dic_line);
    bool capped = false;
    const std::vector<std::string> forms =
        affixed_forms(rules, stem, split_flags(rules, flags), most, capped);
    FUZZ_CHECK(forms.size() <= most);
    const std::set<std::string> distinct(forms.begin(), forms.end());
    FUZZ_CHECK(distinct.size() == forms.size());
    for (const std::string &form : forms) {
        FUZZ_CHECK(!form.empty());
        FUZZ_CHECK(form != stem);
    }
    output_spelling(rules, stem);
    return 0;
}
