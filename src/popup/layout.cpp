// Line breaking and placement of the pop-up.
#include "popup/layout.h"

#include <algorithm>
#include <cwchar>
#include <unordered_map>

#include "lookup/form_scan.h"

// The lookup keeps no more lines than a window of the largest height shows whole.
static_assert(max_kept_lines ==
              (largest_window_side_px -
               (plain_geometry.first_baseline_px - plain_geometry.short_of_next_baseline_px)) /
                  plain_geometry.line_advance_px);

namespace {

struct LayoutCursor {
    int32_t baseline = 0;
    int32_t last_width = 0;
    int32_t line_start = 0;
};

// Characters of up to this many bytes are remembered by their bytes, packed into one number.
constexpr int32_t remembered_character_bytes = 7;

// Every test of the break scan compares the line from its start with the margin. Measuring the
// whole line at every character costs the square of its length, so the width of each character
// alone, measured once per layout, predicts where the line ends, and two measurements of the
// line itself confirm it.
struct BreakScan {
    const PopupGeometry &geometry;
    MeasureText measure;
    void *context;
    int32_t max_width;
    const char *text;
    std::unordered_map<uint64_t, int32_t> character_widths;
    std::vector<int32_t> starts;     // of each step of the scan, then the end of the entry
    std::vector<int64_t> predicted;  // width of the body up to each step, from its characters
};

// A line of the break scan: tested first at step first_step, drawn from step start_step on.
struct OpenLine {
    int32_t pen_x;
    int32_t start_step;
    int32_t first_step;
};

// Where a line ends: the step that begins the next line, or the number of steps when the line
// runs to the end of the entry; and the width the last test of the line measured.
struct LineEnd {
    int32_t step;
    int32_t width;
};

// Bytes of the character at bytes[0]; a byte that starts no valid character counts alone.
int32_t character_bytes(const char *bytes, int32_t available) {
    std::mbstate_t state{};
    const size_t n = std::mbrlen(bytes, static_cast<size_t>(available), &state);
    if (n == 0 || n > static_cast<size_t>(available)) return 1;
    return static_cast<int32_t>(n);
}

int32_t character_width(BreakScan &scan, const char *bytes, int32_t count) {
    if (count > remembered_character_bytes) return scan.measure(scan.context, bytes, count);
    auto key = static_cast<uint64_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        key |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i + 1));
    }
    const auto [known, added] = scan.character_widths.try_emplace(key, 0);
    if (added) known->second = scan.measure(scan.context, bytes, count);
    return known->second;
}

// The steps of the break scan over the body of entry, one character each.
void cut_into_steps(BreakScan &scan, const ResultEntry &entry) {
    scan.text = entry.text;
    scan.starts.clear();
    scan.predicted.assign(1, 0);
    for (int32_t i = entry.head_length; i < entry.length;) {
        const int32_t n = character_bytes(entry.text + i, entry.length - i);
        scan.starts.push_back(i);
        scan.predicted.push_back(scan.predicted.back() + character_width(scan, entry.text + i, n));
        i += n;
    }
    scan.starts.push_back(entry.length);
}

int32_t step_count(const BreakScan &scan) {
    return static_cast<int32_t>(scan.starts.size()) - 1;
}

bool reaches_margin(const BreakScan &scan, const OpenLine &line, int64_t width) {
    return line.pen_x + width + scan.geometry.right_margin_px >= scan.max_width;
}

// The width of the line's bytes up to, but not including, the step.
int32_t width_up_to(const BreakScan &scan, const OpenLine &line, int32_t step) {
    const int32_t start = scan.starts[line.start_step];
    return scan.measure(scan.context, scan.text + start, scan.starts[step] - start);
}

int32_t predicted_end(const BreakScan &scan, const OpenLine &line) {
    const int64_t before_line = scan.predicted[line.start_step];
    int32_t step = line.first_step;
    while (step < step_count(scan) &&
           !reaches_margin(scan, line, scan.predicted[step] - before_line)) {
        ++step;
    }
    return step;
}

bool reaches_at(const BreakScan &scan, const OpenLine &line, int32_t step, int32_t &width) {
    width = width_up_to(scan, line, step);
    return reaches_margin(scan, line, width);
}

// A line only grows as it takes more bytes, so the prediction holds when the line reaches the
// margin at the predicted step and not at the one before, or, with no end predicted, not at
// the last step.
bool confirmed(const BreakScan &scan, const OpenLine &line, LineEnd &end) {
    int32_t before = 0;
    if (end.step == step_count(scan)) return !reaches_at(scan, line, end.step - 1, end.width);
    return reaches_at(scan, line, end.step, end.width) &&
           (end.step == line.first_step || !reaches_at(scan, line, end.step - 1, before));
}

// Where the measured text does not add up character by character (a byte that ends the
// conversion, a sequence that only fails once it is followed): strides of the line doubling
// from its first test until it reaches the margin, then halving back to the first step that
// does.
LineEnd searched_end(const BreakScan &scan, const OpenLine &line) {
    const int32_t last = step_count(scan) - 1;
    int32_t below = line.first_step - 1;
    LineEnd end{line.first_step, 0};
    for (int32_t stride = 1;; stride *= 2) {
        end.step = std::min(end.step, last);
        if (reaches_at(scan, line, end.step, end.width)) break;
        if (end.step == last) return {last + 1, end.width};
        below = end.step;
        end.step = below + stride;
    }
    while (end.step - below > 1) {
        const int32_t middle = below + (end.step - below) / 2;
        int32_t width = 0;
        if (reaches_at(scan, line, middle, width)) {
            end = {middle, width};
        } else {
            below = middle;
        }
    }
    return end;
}

LineEnd line_end(const BreakScan &scan, const OpenLine &line) {
    LineEnd end{predicted_end(scan, line), 0};
    return confirmed(scan, line, end) ? end : searched_end(scan, line);
}

void add_piece(PopupLayout &layout, int32_t x, int32_t baseline, const char *bytes, int32_t count,
               PieceColour colour) {
    if (count > 0) layout.pieces.push_back({x, baseline, bytes, count, colour});
}

void lay_out_entry(PopupLayout &layout, LayoutCursor &cursor, const ResultEntry &entry,
                   BreakScan &scan) {
    const PopupGeometry &geometry = scan.geometry;
    const char *text = entry.text;
    add_piece(layout, geometry.headword_x_px, cursor.baseline, text, entry.head_length,
              PieceColour::headword);
    cut_into_steps(scan, entry);
    OpenLine line{geometry.headword_x_px + scan.measure(scan.context, text, entry.head_length), 0,
                  0};
    cursor.line_start = entry.head_length;
    while (line.first_step < step_count(scan)) {
        const LineEnd end = line_end(scan, line);
        cursor.last_width = end.width;
        if (end.step == step_count(scan)) break;
        const int32_t next_start = scan.starts[end.step];
        add_piece(layout, line.pen_x, cursor.baseline, text + cursor.line_start,
                  next_start - cursor.line_start, PieceColour::body);
        line = {geometry.continuation_x_px, end.step, end.step + 1};
        cursor.baseline += geometry.line_advance_px;
        cursor.line_start = next_start;
    }
    add_piece(layout, line.pen_x, cursor.baseline, text + cursor.line_start,
              entry.length - cursor.line_start, PieceColour::body);
    cursor.baseline += geometry.line_advance_px;
}

}  // namespace

PopupLayout layout_results(const ResultEntry *results, const PopupGeometry &geometry,
                           int32_t max_width, int32_t base_height, MeasureText measure,
                           void *context) {
    PopupLayout layout{{}, {geometry.fitted_padding_px, base_height}};
    if (results == nullptr) return layout;
    LayoutCursor cursor{geometry.first_baseline_px, 0, 0};
    BreakScan scan{geometry, measure, context, max_width, nullptr, {}, {}, {}};
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        lay_out_entry(layout, cursor, *entry, scan);
    }
    layout.size.height = cursor.baseline - geometry.short_of_next_baseline_px;
    // Only a last line that starts the last entry's text is fitted to its width.
    layout.size.width =
        cursor.line_start == 0 ? geometry.fitted_padding_px + cursor.last_width : max_width;
    return layout;
}

namespace {

// A tall window beside the pointer, the gap dx from it: right of it when it fits there, else
// left, else as wide as the roomier side lets it be. An area narrower than 20 pixels has no
// gap of a twentieth, and one pixel keeps the pointer clear.
PopupFrame beside_pointer(PopupSize size, int32_t pointer_x, int32_t area_dx, ScreenArea area,
                          int32_t border_px) {
    const int32_t dx = std::max(area_dx, 1);
    const int32_t borders = 2 * border_px;
    const int32_t right_room = area.x + area.width - (pointer_x + dx);
    const int32_t left_room = pointer_x - dx - area.x;
    // The server refuses a window of no width, even on a monitor too narrow to matter.
    const int32_t width =
        std::max(1, std::min(size.width, std::max(right_room, left_room) - borders));
    const bool right = width + borders <= right_room;
    const int32_t x = right ? pointer_x + dx : pointer_x - dx - borders - width;
    return {{x, area.y}, {width, size.height}};
}

}  // namespace

PopupFrame frame_popup(PopupSize laid_out, int32_t pointer_x, int32_t pointer_y, ScreenArea area,
                       const PopupGeometry &geometry) {
    const int32_t dx = area.width / pointer_gap_denominator;
    const int32_t dy = area.height / pointer_gap_denominator;
    const int32_t right = area.x + area.width;
    const int32_t bottom = area.y + area.height;
    const PopupSize size{laid_out.width,
                         std::min(laid_out.height, popup_height_limit(area.height, geometry))};
    int32_t y = pointer_y - size.height - dy;
    if (y < area.y) y = pointer_y + dy;
    if (y + size.height > bottom)
        return beside_pointer(size, pointer_x, dx, area, geometry.border_px);
    int32_t x = pointer_x - dx;
    if (x + size.width > right) x = right - size.width;
    if (x < area.x) x = area.x;
    return {{x, y}, size};
}
