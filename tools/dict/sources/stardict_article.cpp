// Splits a StarDict article into its typed fields and keeps the text of the readable ones.
#include "dict/sources/stardict_article.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "dict/common/text_fold.h"
#include "dict/sources/html_entities.h"

namespace {

// m: plain text, l: text in a locale's encoding, t: phonetics, y: yinbiao or kana,
// w: MediaWiki text; g: Pango markup, h: HTML, x: XDXF, k: KingSoft XML.
constexpr std::string_view plain_types = "mltyw";
constexpr std::string_view markup_types = "ghxk";
constexpr std::string_view line_breaking_tags[] = {"br", "p", "div", "li", "tr", "dd", "dt"};

// Dropped with all they hold: their text is code, never a definition.
constexpr std::string_view hidden_elements[] = {"script", "style"};
constexpr size_t max_reference_bytes = 32;  // &thetasym; and &#x10FFFF; fit with room
constexpr size_t max_number_digits = 8;
constexpr uint32_t no_break_space = 0xA0;

struct Field {
    char type;
    std::string_view data;
};

bool is_text_type(char type) {
    return type >= 'a' && type <= 'z';
}

// Text fields end at a NUL and binary ones carry a 32-bit size, except the last field of a
// sametypesequence article, which runs to the end. False when the article ends too early.
bool take_field(std::string_view &rest, char type, bool last, Field &field) {
    field.type = type;
    if (last) {
        field.data = rest;
        rest = {};
        return true;
    }
    if (is_text_type(type)) {
        const size_t end = rest.find('\0');
        field.data = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return true;
    }
    if (rest.size() < 4 || rest.size() - 4 < big_endian(rest.substr(0, 4))) return false;
    field.data = rest.substr(4, big_endian(rest.substr(0, 4)));
    rest.remove_prefix(4 + field.data.size());
    return true;
}

void append_field(std::string &text, const Field &field) {
    const bool plain = plain_types.find(field.type) != std::string_view::npos;
    const bool markup = markup_types.find(field.type) != std::string_view::npos;
    if (!plain && !markup) return;
    if (!text.empty()) text += ' ';
    text += plain ? std::string(field.data) : strip_markup(field.data);
}

// The name of a tag given from its "<": "br" for "<br/>" and for "</BR >".
std::string_view tag_name(std::string_view tag) {
    tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
    return tag.substr(0, tag.find_first_of(" \t\r\n/>"));
}

bool breaks_line(std::string_view name) {
    return std::any_of(
        std::begin(line_breaking_tags), std::end(line_breaking_tags),
        [&](std::string_view breaking) { return equal_ignoring_ascii_case(name, breaking); });
}

bool is_hidden(std::string_view name) {
    return std::any_of(
        std::begin(hidden_elements), std::end(hidden_elements),
        [&](std::string_view hidden) { return equal_ignoring_ascii_case(name, hidden); });
}

// Past the ">" that ends the tag at "<"; a ">" inside a quoted attribute value does not.
size_t tag_end(std::string_view markup, size_t at) {
    char quote = 0;
    for (size_t i = at + 1; i < markup.size(); ++i) {
        const char byte = markup[i];
        if (quote != 0) {
            if (byte == quote) quote = 0;
        } else if (byte == '"' || byte == '\'') {
            quote = byte;
        } else if (byte == '>') {
            return i + 1;
        }
    }
    return markup.size();
}

// Past the end tag of the element name that begins at or after from.
size_t element_end(std::string_view markup, size_t from, std::string_view name) {
    for (size_t close = markup.find("</", from); close != std::string_view::npos;
         close = markup.find("</", close + 2)) {
        if (equal_ignoring_ascii_case(tag_name(markup.substr(close)), name)) {
            return tag_end(markup, close);
        }
    }
    return markup.size();
}

// Past the comment, tag or hidden element at markup[at], a "<"; a tag that breaks a line
// leaves a blank.
size_t skip_markup(std::string &text, std::string_view markup, size_t at) {
    if (markup.substr(at).starts_with("<!--")) {
        const size_t end = markup.find("-->", at + 4);
        return end == std::string_view::npos ? markup.size() : end + 3;
    }
    const size_t end = tag_end(markup, at);
    const std::string_view tag = markup.substr(at, end - at);
    const std::string_view name = tag_name(tag);
    if (!tag.starts_with("</") && !tag.ends_with("/>") && is_hidden(name)) {
        return element_end(markup, end, name);
    }
    if (breaks_line(name)) text += ' ';
    return end;
}

// The code point of "#233" or "#xE9", or 0.
uint32_t character_number(std::string_view reference) {
    const bool hex = reference.starts_with("#x") || reference.starts_with("#X");
    const std::string_view digits = reference.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > max_number_digits) return 0;
    uint32_t value = 0;
    for (const char digit : digits) {
        const auto lower = static_cast<char>(digit | 0x20);
        uint32_t number = 0;
        if (digit >= '0' && digit <= '9') {
            number = digit - '0';
        } else if (hex && lower >= 'a' && lower <= 'f') {
            number = lower - 'a' + 10;
        } else {
            return 0;
        }
        value = value * (hex ? 16 : 10) + number;
    }
    return value == 0 ? 0xFFFD : value;
}

// Decodes the character reference at from[0], an "&", and returns its length; an "&" that
// begins none stays as it is.
size_t append_reference(std::string &text, std::string_view from) {
    const size_t semicolon = from.substr(0, max_reference_bytes).find(';');
    if (semicolon != std::string_view::npos && semicolon > 1) {
        const std::string_view reference = from.substr(1, semicolon - 1);
        const uint32_t code_point =
            reference.front() == '#' ? character_number(reference) : html_entity(reference);
        if (code_point != 0) {
            // A no-break space folds like any blank.
            append_utf8(text, code_point == no_break_space ? ' ' : code_point);
            return semicolon + 1;
        }
    }
    text += '&';
    return 1;
}

}  // namespace

std::string stardict_article_text(std::string_view article, std::string_view types) {
    std::string text;
    std::string_view rest = article;
    for (size_t i = 0; !rest.empty() && (types.empty() || i < types.size()); ++i) {
        const char type = types.empty() ? rest.front() : types[i];
        if (types.empty()) rest.remove_prefix(1);
        Field field;
        if (!take_field(rest, type, !types.empty() && i + 1 == types.size(), field)) break;
        append_field(text, field);
    }
    return text;
}

std::string strip_markup(std::string_view markup) {
    std::string text;
    for (size_t at = 0; at < markup.size();) {
        if (markup[at] == '&') {
            at += append_reference(text, markup.substr(at));
        } else if (markup[at] != '<') {
            text += markup[at++];
        } else {
            at = skip_markup(text, markup, at);
        }
    }
    return text;
}

uint64_t big_endian(std::string_view bytes) {
    uint64_t value = 0;
    for (const char byte : bytes) value = (value << 8) | static_cast<unsigned char>(byte);
    return value;
}
