// The pop-up on a scaled desktop (Xft.dpi in the root's resources) and with a face named in
// Quillpop.font: its lengths, its anti-aliased text, its faces and their fallback; and Xft.dpi 96,
// which changes no pixel.
#include <gtest/gtest.h>

#include <set>

#include "peers.h"
#include "popup/popup_geometry.h"
#include "popup_fixture.h"
#include "xft_measure.h"

namespace {

constexpr int hidpi_width_px = 3840;
constexpr int hidpi_height_px = 2160;
constexpr char mark_prefix[] = "_QUILLPOP_FONTS_";
constexpr char dpi_192[] = "Xft.dpi: 192\n";
constexpr char named_face[] = "DejaVu Sans:pixelsize=20";

// Rows that the glyphs of line `line` cover: most of the line advance above the baseline.
struct Band {
    int top;
    int bottom;
};
Band line_band(const PopupGeometry &geometry, int line) {
    const int baseline = geometry.first_baseline_px + line * geometry.line_advance_px;
    return {baseline - geometry.line_advance_px * 3 / 4 + 1,
            baseline + geometry.line_advance_px / 4};
}

// The rows from the first to the last that hold anything but the background.
int ink_height(const Picture &picture, unsigned long background) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == background) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The first and last columns of band that hold anything but the background, from column from
// on; -1 for none. Thin anti-aliased strokes may have no pixel of the text's own colour.
struct InkColumns {
    int left = -1;
    int right = -1;
};
InkColumns ink_columns(const Picture &picture, unsigned long background, Band band, int from = 0) {
    InkColumns ink;
    for (int y = std::max(band.top, 0); y <= std::min(band.bottom, picture.height - 1); ++y) {
        for (int x = from; x < picture.width; ++x) {
            if (picture.at(x, y) == background) continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// Colours other than the pop-up's own three: the blends of anti-aliased edges.
int blended_colours(const Picture &picture, const Palette &palette) {
    std::set<unsigned long> seen(picture.pixels.begin(), picture.pixels.end());
    for (unsigned long own : {palette.background, palette.headword, palette.body}) {
        seen.erase(own);
    }
    return static_cast<int>(seen.size());
}

// The pixels of rows band.top..band.bottom.
std::vector<unsigned long> band_pixels(const Picture &picture, Band band) {
    const auto row = [&](int y) {
        return picture.pixels.begin() + std::ptrdiff_t{y} * picture.width;
    };
    return {row(band.top), row(band.bottom + 1)};
}

class Scaled : public PopupTest {
  protected:
    XServerCommand server_command() const override {
        return xvfb_screen_command(hidpi_width_px, hidpi_height_px, {"-dpi", "192"});
    }

    int font_marks() {
        int marks = 0;
        for (const auto &[name, value] : observer_->properties(observer_->root())) {
            marks += name.rfind(mark_prefix, 0) == 0 ? 1 : 0;
        }
        return marks;
    }

    // One run to its idle exit under the resources; its picture and facts.
    void run(const std::string &resources, const std::string &dictionary, Picture &picture,
             WindowFacts &facts, const std::string &locale = "C.UTF-8") {
        observer_->set_resources(resources);
        start_quillpop({"-d", dictionary}, locale);
        const Window window = wait_for_popup();
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        picture = observer_->settled_picture(window);
        facts = observer_->facts(window);
        EXPECT_EQ(wait_quillpop(), 0) << resources;
        observer_->forget_windows();
    }
};

// The scaled pop-up's text is twice as tall, anti-aliased, on its monitor, and holds no fonts
// in the server; the plain one, on the same server, holds its font set.
TEST_F(Scaled, TextIsTwiceAsTallAntiAliasedAndHoldsNoFonts) {
    const std::string dictionary = write_temp("run.dict", "run\tto move fast\n");
    observer_->warp_pointer(hidpi_width_px / 2, hidpi_height_px / 2);
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    Picture scaled;
    Picture plain;
    WindowFacts scaled_facts;
    WindowFacts plain_facts;
    ASSERT_NO_FATAL_FAILURE(run(dpi_192, dictionary, scaled, scaled_facts));
    EXPECT_EQ(font_marks(), 0);
    ASSERT_NO_FATAL_FAILURE(run("", dictionary, plain, plain_facts));
    EXPECT_EQ(font_marks(), 1);

    const Palette &palette = observer_->palette();
    const double ratio = static_cast<double>(ink_height(scaled, palette.background)) /
                         ink_height(plain, palette.background);
    EXPECT_GE(ratio, 1.7);
    EXPECT_LE(ratio, 2.4);
    EXPECT_GT(scaled.count(palette.headword), 0);
    EXPECT_GT(scaled.count(palette.body), 0);
    EXPECT_GE(blended_colours(scaled, palette), 16);
    EXPECT_EQ(blended_colours(plain, palette), 0);
    EXPECT_GE(scaled_facts.x, 0);
    EXPECT_GE(scaled_facts.y, 0);
    EXPECT_LE(scaled_facts.x + scaled_facts.width + 2 * scaled_facts.border_width, hidpi_width_px);
    EXPECT_LE(scaled_facts.y + scaled_facts.height + 2 * scaled_facts.border_width,
              hidpi_height_px);
}

struct ScaleCase {
    const char *resources;
    double scale;
};

const ScaleCase scale_cases[] = {
    {"", 1.0},
    {"Xft.dpi: 120\n", 1.25},
    {"Xft.dpi:\t144\n", 1.5},
    {dpi_192, 2.0},
};

// Margins, lines, border and placement follow the scale; width and gap follow the monitor. The
// entry is "wrap" and 400 x's, which break into lines at every scale.
TEST_F(Scaled, LengthsFollowTheScaleAndPlacementTheMonitor) {
    const std::string dictionary = write_temp("wrap.dict", "wrap\t" + std::string(400, 'x'));
    constexpr int pointer_x = 1900;
    constexpr int pointer_y = 1500;
    constexpr int max_width = hidpi_width_px / 2;
    observer_->warp_pointer(pointer_x, pointer_y);
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "wrap"}));
    const Palette &palette = observer_->palette();
    for (const ScaleCase &c : scale_cases) {
        SCOPED_TRACE(c.scale);
        PopupGeometry geometry = plain_geometry;
        int head_px = observer_->text_width("C", "wrap ");
        int x_px = observer_->text_width("C", "x");
        if (c.scale > 1) {
            const std::string pattern = default_face_pattern(c.scale);
            const XftFace face = xft_face(observer_->display(), pattern, "wrap ");
            geometry = scaled_geometry(c.scale, {face.ascent, face.descent});
            head_px = face.width;
            x_px = xft_face(observer_->display(), pattern, "x").width;
        }
        Picture picture;
        WindowFacts facts;
        ASSERT_NO_FATAL_FAILURE(run(c.resources, dictionary, picture, facts));
        EXPECT_EQ(facts.border_width, geometry.border_px);
        EXPECT_EQ(facts.width, max_width);
        const int above_lines = geometry.first_baseline_px - geometry.short_of_next_baseline_px;
        const int lines = (facts.height - above_lines) / geometry.line_advance_px;
        EXPECT_EQ(facts.height, above_lines + lines * geometry.line_advance_px);
        ASSERT_GE(lines, 2);
        EXPECT_EQ(facts.x, pointer_x - hidpi_width_px / 20);
        EXPECT_EQ(facts.y, pointer_y - facts.height - hidpi_height_px / 20);

        const Band first = line_band(geometry, 0);
        const int head_left = picture.leftmost(palette.headword, first.top, first.bottom);
        EXPECT_GE(head_left, geometry.headword_x_px);
        EXPECT_LE(head_left, geometry.headword_x_px + 3);
        const InkColumns body =
            ink_columns(picture, palette.background, first, geometry.headword_x_px + head_px);
        EXPECT_GT(body.left, geometry.headword_x_px + head_px - 1);
        EXPECT_LE(body.right, max_width - geometry.right_margin_px + x_px);
        EXPECT_GE(body.right, max_width - geometry.right_margin_px - 2 * x_px);
        // Every further line begins with an x at the continuation's x.
        for (int line = 1; line < lines; ++line) {
            const Band band = line_band(geometry, line);
            const int left = ink_columns(picture, palette.background, band).left;
            EXPECT_GE(left, geometry.continuation_x_px - 1) << line;
            EXPECT_LE(left, geometry.continuation_x_px + 2) << line;
            EXPECT_EQ(picture.count(palette.headword, band.top, band.bottom), 0) << line;
        }
    }
}

class NamedFace : public PopupTest {
  protected:
    // The picture of one run to its idle exit under the resources.
    Picture shown(const std::vector<std::string> &owner, const std::string &resources,
                  const std::string &dictionary, const std::string &locale) {
        observer_->set_resources(resources);
        const Window window = show(owner, {"-d", dictionary}, locale);
        if (window == None) return {};
        Picture picture = observer_->settled_picture(window);
        EXPECT_EQ(wait_quillpop(), 0);
        return picture;
    }
};

// Xft.dpi 96 is the plain pop-up, pixel for pixel.
TEST_F(NamedFace, Dpi96ChangesNoPixel) {
    const Picture plain = shown({"--text", "wrap"}, "", fixture("words.dict"), "C");
    observer_->forget_windows();
    const Picture at_96 = shown({}, "Xft.dpi: 96\n", fixture("words.dict"), "C");
    ASSERT_GT(plain.height, popup_height_px(1));
    EXPECT_EQ(at_96.width, plain.width);
    EXPECT_EQ(at_96.height, plain.height);
    EXPECT_TRUE(at_96.pixels == plain.pixels);
}

struct FaceCase {
    const char *named;
    const char *drawn;  // the pattern of the face the pop-up must draw with
};

const FaceCase face_cases[] = {
    {"DejaVu Sans Mono:pixelsize=15", "DejaVu Sans Mono:pixelsize=15"},
    // fontconfig's nearest face for a family that no font has.
    {"NoSuchFaceAtAll:pixelsize=15", "NoSuchFaceAtAll:pixelsize=15"},
    // fontconfig cannot read a charset of letters: the default face.
    {"DejaVu Sans Mono:charset=zz", "DejaVu Sans:pixelsize=11"},
};

// At 96 dpi a named face draws the no-word message: fitted to its width in that face, as tall
// as its line, anti-aliased.
TEST_F(NamedFace, IsDrawnWithXftAndFallsBackToADefault) {
    const std::string message = no_word_message;
    const std::string measured = message.substr(0, message.size() - 1);
    const XftFace mono = xft_face(observer_->display(), face_cases[0].drawn, measured);
    REQUIRE_PEER(mono.family == "DejaVu Sans Mono", "DejaVu Sans Mono", "fonts-dejavu-core");
    const Palette &palette = observer_->palette();
    for (const FaceCase &c : face_cases) {
        SCOPED_TRACE(c.named);
        const XftFace face = xft_face(observer_->display(), c.drawn, measured);
        const PopupGeometry geometry = scaled_geometry(1.0, {face.ascent, face.descent});
        const Picture picture =
            shown({}, std::string("Quillpop.font: ") + c.named + "\n", fixture("words.dict"), "C");
        EXPECT_EQ(picture.width, geometry.fitted_padding_px + face.width);
        EXPECT_EQ(picture.height, geometry.first_baseline_px - geometry.short_of_next_baseline_px +
                                      geometry.line_advance_px);
        EXPECT_GT(picture.count(palette.body), 0);
        EXPECT_GE(blended_colours(picture, palette), 16);
        observer_->forget_windows();
    }
}

// "café" in ISO 8859-1, selected as STRING: its é is drawn, in the headword's red, as wide as
// the named face has it.
TEST_F(NamedFace, DrawsLatin1InItsLocale) {
    const std::string dictionary = write_temp("latin1.dict", "caf\xe9\tcoffee\n");
    const Picture picture =
        shown({"--text", "caf\xe9"}, std::string("Quillpop.font: ") + named_face + "\n", dictionary,
              "en_US.ISO-8859-1");
    const XftFace face = xft_face(observer_->display(), named_face, "caf\xc3\xa9");
    const PopupGeometry geometry = scaled_geometry(1.0, {face.ascent, face.descent});
    const int without_e = xft_face(observer_->display(), named_face, "caf").width;
    const int red_end = picture.rightmost(observer_->palette().headword);
    EXPECT_GT(red_end, geometry.headword_x_px + without_e);
    EXPECT_LT(red_end, geometry.headword_x_px + face.width);
}

// Lines that hold the same characters in two orders: with each glyph drawn, the two differ; a
// face without them would draw the same sign for each, and the two lines alike.
void expect_scripts_drawn(Observer &observer, const Picture &picture, int pairs) {
    const XftFace face = xft_face(observer.display(), named_face, "w");
    const PopupGeometry geometry = scaled_geometry(1.0, {face.ascent, face.descent});
    ASSERT_EQ(picture.height, geometry.first_baseline_px - geometry.short_of_next_baseline_px +
                                  2 * pairs * geometry.line_advance_px);
    for (int pair = 0; pair < pairs; ++pair) {
        const Band one = line_band(geometry, 2 * pair);
        const Band other = line_band(geometry, 2 * pair + 1);
        EXPECT_GT(picture.count(observer.palette().body, one.top, one.bottom), 0) << pair;
        EXPECT_FALSE(band_pixels(picture, one) == band_pixels(picture, other)) << pair;
    }
}

TEST_F(NamedFace, DrawsGreekAndCyrillic) {
    const std::string dictionary = write_temp("scripts.dict",
                                              "w\t\xce\xbb\xcf\x8c\xce\xb3\n"    // λόγ
                                              "w\t\xce\xb3\xcf\x8c\xce\xbb\n"    // γόλ
                                              "w\t\xd1\x81\xd0\xbb\xd0\xbe\n"    // сло
                                              "w\t\xd0\xbe\xd0\xbb\xd1\x81\n");  // олс
    const Picture picture = shown(
        {"--text", "w"}, std::string("Quillpop.font: ") + named_face + "\n", dictionary, "C.UTF-8");
    expect_scripts_drawn(*observer_, picture, 2);
}

// DejaVu has no Chinese: the characters come from another installed face.
TEST_F(NamedFace, DrawsChineseWithAFallbackFace) {
    REQUIRE_PEER(some_font_covers(0x4e2d), "a font with Chinese", "fonts-droid-fallback");
    const std::string dictionary = write_temp("chinese.dict",
                                              "w\t\xe4\xb8\xad\xe6\x96\x87\n"    // 中文
                                              "w\t\xe6\x96\x87\xe4\xb8\xad\n");  // 文中
    const Picture picture = shown(
        {"--text", "w"}, std::string("Quillpop.font: ") + named_face + "\n", dictionary, "C.UTF-8");
    expect_scripts_drawn(*observer_, picture, 1);
    // Two full-width glyphs, not two narrow signs for missing ones.
    const Palette &palette = observer_->palette();
    EXPECT_GE(picture.rightmost(palette.body) - picture.leftmost(palette.body), 30);
}

}  // namespace
