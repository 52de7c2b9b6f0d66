// Fuzzes layout_results and frame_popup on fuzzed entries, glyph widths, windows and monitors,
// and compares the layout with the scan that measures every prefix.
#include <algorithm>
#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "popup/layout.h"
#include "prefix_layout.h"

namespace {

constexpr uint8_t utf8_flag = 1;
constexpr int sum_rule_shift = 1;
constexpr uint8_t sum_rules = 4;
constexpr int scale_shift = 3;
constexpr uint8_t tall_font_flag = 0x20;
constexpr double scales[] = {1.0, 1.25, 1.5, 2.0};
constexpr FontBox tall_font{30, 8};
constexpr int widths_count = 16;
constexpr uint32_t widest_glyph_px = 31;
constexpr uint32_t screen_side_limit = 32768;  // X sizes are 16-bit
constexpr uint32_t window_width_limit = 4096;
constexpr size_t placement_bytes_count = 12;

locale_t c_locale;
locale_t utf8_locale;
// The lengths of the input's scale and font, set for each input.
PopupGeometry geometry = plain_geometry;

// How the widths of a range's bytes make the range's width. All make a range wider as it takes
// more bytes; only the plain sum adds up byte by byte.
enum class SumRule : uint8_t {
    plain,
    up_to_high_byte,  // a byte of 128 or more ends the text, as the X library does in C
    with_overhead,    // a range costs a few pixels more than its bytes
    wider_together,   // a pixel more every fourth byte
};

struct Glyphs {
    uint32_t widths[widths_count];
    SumRule rule = SumRule::plain;
    const ResultEntry *entries = nullptr;

    int32_t width_of(const char *bytes, int32_t count) const {
        int32_t width = 0;
        for (int32_t i = 0; i < count; ++i) {
            width += widths[static_cast<unsigned char>(bytes[i]) % widths_count];
        }
        return width;
    }

    int32_t range_width(const char *bytes, int32_t count) const {
        switch (rule) {
            case SumRule::plain:
                break;
            case SumRule::up_to_high_byte: {
                int32_t converted = 0;
                while (converted < count && static_cast<unsigned char>(bytes[converted]) < 128) {
                    ++converted;
                }
                return width_of(bytes, converted);
            }
            case SumRule::with_overhead:
                return count == 0 ? 0 : 3 + width_of(bytes, count);
            case SumRule::wider_together:
                return width_of(bytes, count) + count / 4;
        }
        return width_of(bytes, count);
    }
};

bool inside_some_entry(const ResultEntry *entry, const char *bytes, int32_t count) {
    for (; entry != nullptr; entry = entry->next) {
        if (bytes >= entry->text && bytes + count <= entry->text + entry->length) return true;
    }
    return false;
}

// Sums glyph widths, and checks that only bytes of the entries are measured.
int32_t measure(void *context, const char *bytes, int32_t count) {
    const auto *glyphs = static_cast<const Glyphs *>(context);
    FUZZ_CHECK(count >= 0 && inside_some_entry(glyphs->entries, bytes, count));
    return glyphs->range_width(bytes, count);
}

struct OwnedEntries {
    std::vector<std::unique_ptr<char[]>> texts;  // each exactly length + 1 bytes
    std::vector<ResultEntry> entries;

    const ResultEntry *first() const { return entries.empty() ? nullptr : entries.data(); }
};

OwnedEntries read_entries(FuzzInput &input) {
    OwnedEntries owned;
    while (input.left() > 0) {
        const uint8_t head = input.byte();
        const std::string text = input.bytes(input.number(2) % 512);
        const auto length = static_cast<int32_t>(text.size());
        owned.texts.push_back(std::make_unique<char[]>(text.size() + 1));
        std::memcpy(owned.texts.back().get(), text.c_str(), text.size() + 1);
        owned.entries.push_back({length, head % (length + 1), owned.texts.back().get(), nullptr});
    }
    for (size_t i = 0; i + 1 < owned.entries.size(); ++i) {
        owned.entries[i].next = &owned.entries[i + 1];
    }
    return owned;
}

struct Line {
    int32_t x;
    int32_t start;  // offset of its first byte in the entry
    int32_t count;
    bool tested_from_start;  // the break test already ran with none of its bytes
};

// The body lines of one entry, from its pieces, checked to cover the body in order.
int32_t check_entry(const ResultEntry &entry, const std::vector<DrawPiece> &pieces, size_t &next,
                    int32_t baseline, int32_t max_width, const Glyphs &glyphs, bool single_byte) {
    const char *text = entry.text;
    const int32_t head_px = glyphs.width_of(text, entry.head_length);
    if (entry.head_length > 0) {
        FUZZ_CHECK(next < pieces.size());
        const DrawPiece &head = pieces[next++];
        FUZZ_CHECK(head.colour == PieceColour::headword && head.bytes == text);
        FUZZ_CHECK(head.count == entry.head_length);
        FUZZ_CHECK(head.x == geometry.headword_x_px && head.baseline == baseline);
    }
    std::vector<Line> lines;
    int32_t covered = entry.head_length;
    int32_t line_baseline = baseline;
    while (covered < entry.length) {
        FUZZ_CHECK(next < pieces.size());
        const DrawPiece &body = pieces[next++];
        FUZZ_CHECK(body.colour == PieceColour::body && body.bytes == text + covered);
        FUZZ_CHECK(body.count >= 1 && body.count <= entry.length - covered);
        if (lines.empty()) {
            // Only the first line may hold no body byte: when the headword fills it.
            const bool first_line_empty = body.baseline == baseline + geometry.line_advance_px;
            FUZZ_CHECK(body.baseline == baseline || first_line_empty);
            if (first_line_empty) {
                FUZZ_CHECK(geometry.headword_x_px + head_px + geometry.right_margin_px >=
                           max_width);
            }
            FUZZ_CHECK(body.x == (first_line_empty ? geometry.continuation_x_px
                                                   : geometry.headword_x_px + head_px));
        } else {
            FUZZ_CHECK(body.baseline == line_baseline + geometry.line_advance_px);
            FUZZ_CHECK(body.x == geometry.continuation_x_px);
        }
        const bool tested_from_start = lines.empty() && body.baseline == baseline;
        line_baseline = body.baseline;
        lines.push_back({body.x, covered, body.count, tested_from_start});
        covered += body.count;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const int32_t end_px = line.x + glyphs.width_of(text + line.start, line.count);
        // A closed line reached the margin; with one byte a character, it reached it only
        // at its last byte.
        if (i + 1 < lines.size()) FUZZ_CHECK(end_px + geometry.right_margin_px >= max_width);
        if (single_byte && (line.tested_from_start || line.count >= 2)) {
            const int32_t before_px = line.x + glyphs.width_of(text + line.start, line.count - 1);
            FUZZ_CHECK(before_px + geometry.right_margin_px < max_width);
        }
    }
    return lines.empty() ? 1 : (line_baseline - baseline) / geometry.line_advance_px + 1;
}

void check_layout(const OwnedEntries &owned, const PopupLayout &layout, int32_t max_width,
                  int32_t base_height, const Glyphs &glyphs, bool single_byte) {
    if (owned.entries.empty()) {
        FUZZ_CHECK(layout.pieces.empty());
        FUZZ_CHECK(layout.size.width == geometry.fitted_padding_px &&
                   layout.size.height == base_height);
        return;
    }
    size_t next = 0;
    int32_t lines = 0;
    for (const ResultEntry &entry : owned.entries) {
        const int32_t baseline = geometry.first_baseline_px + geometry.line_advance_px * lines;
        lines += check_entry(entry, layout.pieces, next, baseline, max_width, glyphs, single_byte);
    }
    FUZZ_CHECK(next == layout.pieces.size());
    FUZZ_CHECK(layout.size.height == geometry.first_baseline_px -
                                         geometry.short_of_next_baseline_px +
                                         geometry.line_advance_px * lines);
    const ResultEntry &last = owned.entries.back();
    const bool last_line_starts_entry =
        last.head_length == 0 && (last.length == 0 || layout.pieces.back().bytes == last.text);
    if (!last_line_starts_entry) FUZZ_CHECK(layout.size.width == max_width);
    if (layout.size.width != max_width) FUZZ_CHECK(layout.size.width >= geometry.fitted_padding_px);
}

int32_t fuzzed_side(FuzzInput &input) {
    return static_cast<int32_t>(input.number(2) % screen_side_limit);
}

// The pop-up stays on the area of the pointer's monitor, at most as tall as it, and never over
// the pointer: above it, else below it, else beside it from the area's top.
void check_placement(PopupSize laid_out, FuzzInput &input) {
    const int32_t area_x = fuzzed_side(input);
    const int32_t area_y = fuzzed_side(input);
    const ScreenArea area{area_x, area_y, fuzzed_side(input) + 1, fuzzed_side(input) + 1};
    const int32_t pointer_x = area.x + static_cast<int32_t>(input.number(2)) % area.width;
    const int32_t pointer_y = area.y + static_cast<int32_t>(input.number(2)) % area.height;
    const PopupFrame frame = frame_popup(laid_out, pointer_x, pointer_y, area, geometry);
    const PopupPosition at = frame.position;
    const PopupSize size = frame.size;
    const int32_t dx = area.width / pointer_gap_denominator;
    const int32_t dy = area.height / pointer_gap_denominator;
    const int32_t bottom = area.y + area.height;
    FUZZ_CHECK(size.height == std::min(laid_out.height, popup_height_limit(area.height, geometry)));
    FUZZ_CHECK(at.y >= area.y);
    const int32_t above = pointer_y - size.height - dy;
    const int32_t below = pointer_y + dy;
    if (above >= area.y || below + size.height <= bottom) {
        FUZZ_CHECK(at.y == (above >= area.y ? above : below));
        FUZZ_CHECK(size.width == laid_out.width);
        FUZZ_CHECK(at.x >= area.x);
        FUZZ_CHECK(at.x <= std::max(pointer_x - dx, area.x));
        if (size.width <= area.width) FUZZ_CHECK(at.x + size.width <= area.x + area.width);
    } else {
        FUZZ_CHECK(size.width >= 1 && size.width <= std::max(laid_out.width, 1));
        FUZZ_CHECK(at.y == area.y);
        const bool over_pointer =
            pointer_x >= at.x && pointer_x < at.x + size.width + 2 * geometry.border_px;
        if (size.width > 1) FUZZ_CHECK(!over_pointer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    utf8_locale = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    FUZZ_CHECK(c_locale != nullptr && utf8_locale != nullptr);
    return 0;
}

struct Piece {
    int32_t x, baseline;
    const char *bytes;
    int32_t count;
    PieceColour colour;
    bool operator==(const Piece &) const = default;
};

void check_same_layout(const PopupLayout &layout, const PopupLayout &reference) {
    FUZZ_CHECK(layout.pieces.size() == reference.pieces.size());
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const DrawPiece &a = layout.pieces[i];
        const DrawPiece &b = reference.pieces[i];
        FUZZ_CHECK((Piece{a.x, a.baseline, a.bytes, a.count, a.colour}) ==
                   (Piece{b.x, b.baseline, b.bytes, b.count, b.colour}));
    }
    FUZZ_CHECK(layout.size.width == reference.size.width);
    FUZZ_CHECK(layout.size.height == reference.size.height);
}

// Input: locale flag, sum rule, scale and font height, window width and height, glyph widths,
// monitor and pointer, then the entries, each a headword length, a text length and the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    const bool utf8 = (flags & utf8_flag) != 0;
    uselocale(utf8 ? utf8_locale : c_locale);
    geometry = scaled_geometry(scales[(flags >> scale_shift) % std::size(scales)],
                               (flags & tall_font_flag) != 0 ? tall_font : FontBox{0, 0});
    const auto max_width = static_cast<int32_t>(input.number(2) % window_width_limit);
    const auto base_height = static_cast<int32_t>(input.number(2) % screen_side_limit);
    Glyphs glyphs{};
    glyphs.rule = static_cast<SumRule>((flags >> sum_rule_shift) % sum_rules);
    for (uint32_t &width : glyphs.widths) width = input.byte() % (widest_glyph_px + 1);
    const std::string placement_bytes = input.bytes(placement_bytes_count);
    FuzzInput placement(reinterpret_cast<const uint8_t *>(placement_bytes.data()),
                        placement_bytes.size());
    const OwnedEntries owned = read_entries(input);
    glyphs.entries = owned.first();
    const PopupLayout layout =
        layout_results(owned.first(), geometry, max_width, base_height, measure, &glyphs);
    check_same_layout(layout, prefix_layout_results(owned.first(), geometry, max_width, base_height,
                                                    measure, &glyphs));
    if (glyphs.rule == SumRule::plain) {
        check_layout(owned, layout, max_width, base_height, glyphs, !utf8);
    }
    const PopupSize window = window_size(layout.size);
    FUZZ_CHECK(window.width ==
               std::clamp(layout.size.width, smallest_window_side_px, largest_window_side_px));
    FUZZ_CHECK(window.height ==
               std::clamp(layout.size.height, smallest_window_side_px, largest_window_side_px));
    check_placement(window, placement);
    uselocale(LC_GLOBAL_LOCALE);
    return 0;
}
