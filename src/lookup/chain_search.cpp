// Feeds each dictionary line to every form still collecting, until the result is decided.
#include "lookup/chain_search.h"

#include <cstdlib>

#include "lookup/form_scan.h"

namespace {

struct ChainScan {
    FormScan forms[max_query_forms];
    int32_t count;
    FirstBytes wanted;  // the first bytes of the lines that some collecting form must look at
};

bool found_lines(const FormScan &scan) {
    return !scan.collecting && scan.first != nullptr;
}

// The first form still collecting or finished with lines; count when every form found none.
int32_t first_open_form(const ChainScan &chain) {
    int32_t i = 0;
    while (i < chain.count && !chain.forms[i].collecting && chain.forms[i].first == nullptr) ++i;
    return i;
}

// Forms behind one that finished with lines can no longer give the result.
void drop_forms_behind_found(ChainScan &chain) {
    for (int32_t i = 0; i < chain.count; ++i) {
        if (!found_lines(chain.forms[i])) continue;
        for (int32_t j = i + 1; j < chain.count; ++j) result_list_free(chain.forms[j].first);
        chain.count = i + 1;
        return;
    }
}

void mark_first_bytes(ChainScan &chain) {
    FirstBytes &wanted = chain.wanted;
    wanted.low = byte_values - 1;
    wanted.high = 0;
    for (int byte = 0; byte < byte_values; ++byte) {
        wanted.marks[byte] = false;
        for (int32_t i = 0; i < chain.count; ++i) {
            const FormScan &scan = chain.forms[i];
            if (scan.collecting && !form_scan_passes_first_byte(scan, byte)) {
                wanted.marks[byte] = true;
            }
        }
        if (!wanted.marks[byte]) continue;
        if (byte < wanted.low) wanted.low = static_cast<unsigned char>(byte);
        wanted.high = static_cast<unsigned char>(byte);
    }
}

// Drops what no longer matters; true once the result is decided.
bool settle(ChainScan &chain) {
    drop_forms_behind_found(chain);
    const int32_t open = first_open_form(chain);
    if (open == chain.count || !chain.forms[open].collecting) return true;
    mark_first_bytes(chain);
    return false;
}

// True when some form stopped at this line.
bool take_line(ChainScan &chain, const DictionaryLine &line) {
    bool stopped = false;
    for (int32_t i = 0; i < chain.count; ++i) {
        FormScan &scan = chain.forms[i];
        if (!scan.collecting) continue;
        form_scan_line(scan, line);
        stopped = stopped || !scan.collecting;
    }
    return stopped;
}

}  // namespace

ResultEntry *search_chain(LineReader &reader, FILE *file, const QueryForm *forms) {
    ChainScan chain;
    chain.count = 0;
    for (const QueryForm *form = forms; form != nullptr && chain.count < max_query_forms;
         form = form->next) {
        chain.forms[chain.count++] =
            form_scan_start(form->text, form->length, key_match(form->exact));
    }
    line_reader_start(reader, file);
    DictionaryLine line{};
    bool decided = settle(chain);
    while (!decided && read_marked_line(reader, chain.wanted, line)) {
        cut_at_nul(line);
        decided = take_line(chain, line) && settle(chain);
    }
    for (int32_t i = 0; i < chain.count; ++i) chain.forms[i].collecting = false;
    drop_forms_behind_found(chain);
    const int32_t found = first_open_form(chain);
    return found < chain.count ? chain.forms[found].first : nullptr;
}
