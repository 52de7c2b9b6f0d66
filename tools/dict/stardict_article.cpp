// Splits a StarDict article into its typed fields and keeps the text of the readable ones.
#include "dict/stardict_article.h"

#include <cstdint>

namespace {

// m: plain text, l: text in a locale's encoding, t: phonetics, y: yinbiao or kana,
// w: MediaWiki text; g: Pango markup, h: HTML, x: XDXF, k: KingSoft XML.
constexpr std::string_view plain_types = "mltyw";
constexpr std::string_view markup_types = "ghxk";
constexpr std::string_view line_breaking_tags[] = {"br", "p", "div", "li", "tr", "dd", "dt"};

struct Entity {
    std::string_view name;
    char byte;
};
constexpr Entity entities[] = {{"&lt;", '<'},   {"&gt;", '>'},    {"&amp;", '&'},
                               {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};

struct Field {
    char type;
    std::string_view data;
};

bool is_text_type(char type) {
    return type >= 'a' && type <= 'z';
}

uint32_t read_big_endian(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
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
    if (rest.size() < 4 || rest.size() - 4 < read_big_endian(rest)) return false;
    field.data = rest.substr(4, read_big_endian(rest));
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

bool breaks_line(std::string_view tag) {
    tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
    const size_t end = tag.find_first_of(" />");
    const std::string_view name = tag.substr(0, end);
    for (const std::string_view breaking : line_breaking_tags) {
        if (name == breaking) return true;
    }
    return false;
}

size_t append_entity(std::string &text, std::string_view from) {
    for (const Entity &entity : entities) {
        if (!from.starts_with(entity.name)) continue;
        text += entity.byte;
        return entity.name.size();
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
            at += append_entity(text, markup.substr(at));
        } else if (markup[at] != '<') {
            text += markup[at++];
        } else {
            const size_t end = markup.find('>', at);
            const std::string_view tag =
                markup.substr(at, end == std::string_view::npos ? end : end - at);
            if (breaks_line(tag)) text += ' ';
            at = end == std::string_view::npos ? markup.size() : end + 1;
        }
    }
    return text;
}
