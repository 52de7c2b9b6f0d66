// Searches the sorted dictionary once per form until a form yields lines.
#include "lookup/dictionary.h"

#include <cstdlib>
#include <cstring>

#include "lookup/control_byte.h"
#include "lookup/line_reader.h"

namespace {

constexpr char fopen_call[] = "fopen";
constexpr char malloc_call[] = "malloc";
constexpr unsigned char first_stop_byte = 'A';
constexpr unsigned char last_stop_byte = 'z';

enum class LineClass { passed_over, after_key, exact, prefix };

// Bytes compare unsigned, as the file is sorted; only a letter or one of [\]^_` that sorts
// after the key's byte ends the scan.
LineClass classify_line(const DictionaryLine &line, const char *key, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        if (i >= line.length) return LineClass::passed_over;
        const auto byte = static_cast<unsigned char>(line.bytes[i]);
        const auto wanted = static_cast<unsigned char>(key[i]);
        if (byte == wanted) continue;
        if (byte < first_stop_byte || byte > last_stop_byte || byte < wanted) {
            return LineClass::passed_over;
        }
        return LineClass::after_key;
    }
    return length < line.length && line.bytes[length] == '\t' ? LineClass::exact
                                                              : LineClass::prefix;
}

ResultEntry *entry_for_line(const DictionaryLine &line, int32_t head_length) {
    ResultEntry *entry = result_entry_new(line.length + 1);
    if (entry == nullptr) return nullptr;
    std::memcpy(entry->text, line.bytes, line.length);
    entry->text[line.length] = '\0';
    entry->length = line.length;
    entry->head_length = head_length;
    return entry;
}

void blank_control_bytes(ResultEntry *results) {
    for (ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        for (char *byte = entry->text; *byte != '\0'; ++byte) {
            if (is_control_byte(static_cast<unsigned char>(*byte))) *byte = ' ';
        }
    }
}

}  // namespace

ResultEntry *result_entry_new(int32_t size) {
    auto *entry = static_cast<ResultEntry *>(std::malloc(sizeof(ResultEntry)));
    if (entry != nullptr) entry->text = static_cast<char *>(std::malloc(size));
    if (entry == nullptr || entry->text == nullptr) {
        std::perror(malloc_call);
        std::free(entry);
        return nullptr;
    }
    entry->next = nullptr;
    return entry;
}

ResultEntry *search_dictionary(FILE *file, const char *text, int32_t length, int32_t exact) {
    static LineReader reader;
    line_reader_start(reader, file);
    ResultEntry *first = nullptr;
    ResultEntry **tail = &first;
    bool found_exact = false;
    DictionaryLine line{};
    while (read_dictionary_line(reader, line)) {
        const LineClass kind = classify_line(line, text, length);
        if (kind == LineClass::passed_over) continue;
        if (kind == LineClass::after_key) break;
        if (kind == LineClass::prefix && (exact != 0 || found_exact)) break;
        ResultEntry *entry = entry_for_line(line, length);
        if (entry == nullptr) break;
        *tail = entry;
        tail = &entry->next;
        if (kind == LineClass::prefix) break;
        found_exact = true;
    }
    return first;
}

ResultEntry *lookup_word(const char *dictionary_path, QueryForm *first_form) {
    QueryForm *forms = build_query_forms(first_form);
    FILE *file =
        std::fopen(dictionary_path != nullptr ? dictionary_path : default_dictionary_path, "r");
    if (file == nullptr) {
        std::perror(fopen_call);
        std::exit(dictionary_open_failure_status);
    }
    ResultEntry *results = nullptr;
    for (const QueryForm *form = forms; form != nullptr && results == nullptr; form = form->next) {
        results = search_dictionary(file, form->text, form->length, form->exact);
        if (results == nullptr) std::fseek(file, 0, SEEK_SET);
    }
    std::fclose(file);
    blank_control_bytes(results);
    return results;
}
