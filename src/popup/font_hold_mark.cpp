// The mark of a held font set: a name from the font names, and the decision to hold.
#include "popup/font_hold_mark.h"

#include <cstdio>

namespace {

// Derives a property name from a list of font names and recognises such names again. The names are
// joined into one text, hashed to 64 bits and written as hex after the prefix; is_font_hold_mark
// must accept just that shape, so the two change together.
constexpr char mark_prefix[] = "_QUILLPOP_FONTS_";
constexpr uint64_t fnv_offset_basis = 14695981039346656037ULL;
constexpr uint64_t fnv_prime = 1099511628211ULL;
constexpr size_t hash_digits = 16;

// FNV-1a: the same names give the same mark in every process.
uint64_t names_hash(const std::string &text) {
    uint64_t hash = fnv_offset_basis;
    for (const char byte : text) {
        // Without the cast, a byte above 127 could be sign-extended and give another hash where
        // char is signed.
        hash = (hash ^ static_cast<unsigned char>(byte)) * fnv_prime;
    }
    return hash;
}

}  // namespace

std::string font_hold_names_text(const char *const *font_names, int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += font_names[i];
        // The separator keeps "ab", "c" apart from "a", "bc".
        text += '\n';
    }
    return text;
}

std::string font_hold_mark_name(const char *const *font_names, int32_t count) {
    char hex[hash_digits + 1];
    std::snprintf(
        hex, sizeof hex, "%016llx",
        static_cast<unsigned long long>(names_hash(font_hold_names_text(font_names, count))));
    return mark_prefix + std::string(hex);
}

bool is_listed(unsigned long window, const unsigned long *children, uint32_t count) {
    // 0 is None, the answer when no window is marked.
    if (window == 0) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (children[i] == window) return true;
    }
    return false;
}

bool font_hold_needed(bool holder_listed, bool holder_marked) {
    return !(holder_listed && holder_marked);
}

bool is_font_hold_mark(std::string_view name) {
    if (!name.starts_with(mark_prefix)) return false;
    name.remove_prefix(sizeof mark_prefix - 1);
    // The size test also rejects the bare prefix, in which no wrong digit would be found.
    return name.size() == hash_digits &&
           name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
