// Text drawn glyph by glyph from an atlas: the glyphs' places pack without overlapping, and a text
// laid out as glyphs looks like the picture SDL_ttf makes of the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/GlyphAtlas.h"
#include "engine/TextRaster.h"

namespace {

// Each slot is copied as it is handed out and checked only once all forty are in, so a glyph that
// a later one moved or covered would show up.
TEST(GlyphAtlas, GlyphsPackOnShelvesWithoutOverlapAndOpenAPageWhenFull) {
    engine::GlyphAtlas atlas(64);
    std::vector<engine::GlyphAtlas::Slot> slots;
    // Widths cycle through 10 to 14 and heights through 12 to 14. The first thirty alone cover 30
    // x 12 x 13 = 4680 pixels, more than the 4096 of one page even without borders.
    for (uint32_t c = 0; c < 40; ++c) slots.push_back(atlas.Add({0, 20, c}, 10 + static_cast<int>(c % 5), 12 + static_cast<int>(c % 3), 1, 2));
    EXPECT_GT(atlas.Pages(), 1) << "forty glyphs of about 12 x 13 pixels do not fit in one 64 x 64 page";
    const int pad = engine::GlyphAtlas::kPadding;
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& a = slots[i];
        ASSERT_FALSE(a.empty);
        // A slot's corner is that of the glyph itself; its border lies outside it and must still
        // fit on the page.
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        EXPECT_LE(a.x + a.width + pad, 64);
        EXPECT_LE(a.y + a.height + pad, 64);
        for (size_t j = 0; j < i; ++j) {
            const auto& b = slots[j];
            // Glyphs on different pages may share coordinates.
            if (a.page != b.page) continue;
            // With their borders the two rectangles do not meet.
            const bool apart = a.x + a.width + pad <= b.x - pad || b.x + b.width + pad <= a.x - pad ||
                               a.y + a.height + pad <= b.y - pad || b.y + b.height + pad <= a.y - pad;
            // A gap along one axis is enough, and it keeps two paddings between the glyphs
            // themselves.
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
        const auto* found = atlas.Find({0, 20, static_cast<uint32_t>(i)});
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->x, a.x);
        EXPECT_EQ(found->page, a.page);
    }
    EXPECT_EQ(atlas.Find({0, 21, 0}), nullptr) << "another size is another glyph";
    EXPECT_TRUE(atlas.Add({0, 20, 99}, 0, 0, 0, 0).empty) << "a space takes no room";
    EXPECT_TRUE(atlas.Add({0, 20, 100}, 80, 10, 0, 0).empty) << "wider than a page";
}

// The layout drawn glyph by glyph on the CPU, as the renderer draws it: each glyph's picture at the
// pen plus its offset, alpha over alpha.
engine::PixelImage Compose(const engine::TextRaster::Layout& layout) {
    engine::PixelImage out;
    out.width = layout.width;
    out.height = layout.height;
    // Starts fully transparent, so a pixel no glyph touches keeps alpha 0, as the whole picture's
    // background is compared.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (const auto& g : layout.glyphs) {
        engine::PixelImage img;
        int left = 0, top = 0;
        EXPECT_TRUE(engine::TextRaster::Instance().Glyph(g.face, g.size, g.code, img, left, top));
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int px = g.x + left + x, py = g.y + top + y;
                // A glyph may reach past the layout's edge; without this skip the index below
                // would leave the buffer or wrap into another row.
                if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
                // Only the glyph's alpha is read, as its coverage; the colour comes from the
                // layout, which is how colour runs get theirs.
                const float a = img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
                uint8_t* d = &out.rgba[(static_cast<size_t>(py) * out.width + px) * 4];
                // Colours are stored unmultiplied, hence the division by the new alpha below. A
                // channel of 200 at coverage 0.5 over 100 at alpha 0.5 gives alpha 0.75 and (100 +
                // 25) / 0.75, stored as 167.
                const float da = d[3] / 255.0f, oa = a + da * (1 - a);
                const uint8_t rgb[3] = {static_cast<uint8_t>(g.rgb >> 16), static_cast<uint8_t>(g.rgb >> 8), static_cast<uint8_t>(g.rgb)};
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<uint8_t>(oa > 0 ? (rgb[k] * a + d[k] * da * (1 - a)) / oa + 0.5f : 0);
                d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
            }
    }
    return out;
}

TEST(GlyphText, ATextLaidOutAsGlyphsLooksLikeItsWholePicture) {
    struct Case { const char* name; std::string text; int size; int wrap; };
    const Case cases[] = {
        {"a word", "Munchlane", 36, 0},
        {"kerned capitals", "AVATAR WAVE Tokyo", 40, 0},
        {"digits", "LEVEL 120  -1 \xE2\x99\xA5", 30, 0},
        {"wrapped and centred", "Click on the animals with the black border to feed them food", 24, 300},
        {"a word wider than the lines", "Antidisestablishmentarianism is long", 28, 120},
        {"a newline", "Out of Hearts\nNext heart in", 26, 400},
        {"colour runs", "<color=#00FF00>3</color>/5 done", 32, 0},
        {"Japanese", "\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB", 34, 0},
        {"Thai", "\xE0\xB8\x95\xE0\xB8\xB1\xE0\xB9\x89\xE0\xB8\x87\xE0\xB8\x84\xE0\xB9\x88\xE0\xB8\xB2", 34, 0},
        {"Russian", "\xD0\xA3\xD0\xA0\xD0\x9E\xD0\x92\xD0\x95\xD0\x9D\xD0\xAC 7", 30, 0},
    };
    auto& raster = engine::TextRaster::Instance();
    for (const Case& c : cases) {
        engine::PixelImage whole;
        engine::TextRaster::Layout layout;
        ASSERT_TRUE(raster.Text(c.text, c.size, whole, c.wrap)) << c.name;
        ASSERT_TRUE(raster.LayOut(c.text, c.size, layout, c.wrap)) << c.name;
        EXPECT_EQ(layout.width, whole.width) << c.name;
        EXPECT_EQ(layout.height, whole.height) << c.name;
        // The pixel loop uses one index for both pictures, so it needs equal sizes; the other
        // cases still run.
        if (layout.width != whole.width || layout.height != whole.height) continue;
        const engine::PixelImage drawn = Compose(layout);
        // Coverage differs only where a position rounds otherwise (a pixel's edge of a glyph).
        size_t ink = 0, off = 0, colourOff = 0;
        for (size_t i = 0; i < drawn.rgba.size(); i += 4) {
            const int a = whole.rgba[i + 3], b = drawn.rgba[i + 3];
            ink += a > 128;
            off += std::abs(a - b) > 96;
            // Colour is compared only where both pictures are nearly opaque, since faint edge
            // pixels hold too little colour to compare closely.
            if (a > 200 && b > 200)
                for (int k = 0; k < 3; ++k) colourOff += std::abs(whole.rgba[i + k] - drawn.rgba[i + k]) > 40;
        }
        // Two blank pictures would agree on everything, so some ink is required first.
        ASSERT_GT(ink, 20u) << c.name;
        // One inked pixel in 25 may differ: 1000 allow 40, and fewer than 25 allow none.
        EXPECT_LE(off, ink / 25) << c.name << ": " << off << " of " << ink << " inked pixels differ";
        EXPECT_EQ(colourOff, 0u) << c.name;
    }
}

}  // namespace
