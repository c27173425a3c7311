// The drawing pieces that need no GL context: the unit shapes, the text raster, and the
// 3D look a template gives an object.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Primitives.h"
#include "engine/TextRaster.h"
#include "engine/Log.h"
#include "TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Primitives, ShapesAreUnitSizedWithOutwardNormalsAndFewTriangles) {
    // closed is false for the flat billboard, which has no inside for a normal to point away from.
    struct Case { engine::MeshShape shape; const char* name; bool closed; int maxTriangles; };
    for (auto c : {Case{engine::MeshShape::Box, "box", true, 12}, Case{engine::MeshShape::Sphere, "sphere", true, 200},
                   Case{engine::MeshShape::Cylinder, "cylinder", true, 60}, Case{engine::MeshShape::Cone, "cone", true, 60},
                   Case{engine::MeshShape::Billboard, "billboard", false, 2}}) {
        SCOPED_TRACE(c.name);
        engine::MeshData m = engine::MakeMesh(c.shape);
        ASSERT_GT(m.TriangleCount(), 0);
        EXPECT_LE(m.TriangleCount(), c.maxTriangles);
        // The loop below takes three vertices a step as one triangle, with no index list.
        EXPECT_EQ(m.VertexCount() % 3, 0);
        // The bounds start inverted, so the first corner replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int v = 0; v < m.VertexCount(); v += 3) {
            // A vertex is six floats, position then normal. The triangle at v = 3 starts at float
            // 18, with its corners at t[0], t[6] and t[12] and their normals three floats after
            // each.
            const float* t = &m.vertices[static_cast<size_t>(v) * 6];
            glm::vec3 a(t[0], t[1], t[2]), b(t[6], t[7], t[8]), cc(t[12], t[13], t[14]);
            for (auto p : {a, b, cc}) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            for (int k = 0; k < 3; ++k) {
                glm::vec3 n(t[k * 6 + 3], t[k * 6 + 4], t[k * 6 + 5]);
                EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
                if (c.closed) {
                    // The shapes are centred on the origin, so the direction to the triangle's
                    // middle stands for outwards; the small negative bound allows for rounding.
                    EXPECT_GE(glm::dot(n, (a + b + cc) / 3.0f), -1e-4f) << "a normal points inwards";
                }
            }
        }
        // Only width and height are measured, as a billboard has no depth. The 0.02 leaves room
        // for round shapes built from flat sides.
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 0.02f);
        EXPECT_NEAR(hi.y - lo.y, 1.0f, 0.02f);
    }
}

// Colours nest: after the inner </color>, "c" is red again, and text outside every tag is white. A
// tag with a bad colour stays in the text as written, though its closing tag still vanishes, and a
// closing tag with nothing open is dropped.
TEST(TextRaster, ColourTagsSplitTheTextIntoRuns) {
    struct Case { const char* text; std::vector<std::pair<std::string, uint32_t>> runs; };
    for (const Case& c : {Case{"plain", {{"plain", 0xFFFFFF}}},
                          Case{"<color=#00FF00>3</color>/5", {{"3", 0x00FF00}, {"/5", 0xFFFFFF}}},
                          Case{"<color=#FF0000>a<color=#0000FF>b</color>c</color>d",
                               {{"a", 0xFF0000}, {"b", 0x0000FF}, {"c", 0xFF0000}, {"d", 0xFFFFFF}}},
                          Case{"<color=#zz>x</color>", {{"<color=#zz>x", 0xFFFFFF}}},
                          Case{"</color></color>end", {{"end", 0xFFFFFF}}}}) {
        auto runs = engine::TextRaster::ColorRuns(c.text);
        std::vector<std::pair<std::string, uint32_t>> got;
        for (auto& r : runs) got.push_back({r.text, r.rgb});
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

TEST(TextRaster, TextWrapsToItsWidthAndKeepsItsColourTags) {
    auto& r = engine::TextRaster::Instance();
    engine::PixelImage line, wrapped, tagged;
    const std::string text = "Click on the animals with the black border to feed them food";
    // Drawn without a width limit, this image gives the height that the wrapped one is measured
    // against.
    ASSERT_TRUE(r.Text(text, 24, line));
    ASSERT_TRUE(r.Text(text, 24, wrapped, 300));
    EXPECT_LE(wrapped.width, 300);
    EXPECT_GT(wrapped.height, line.height * 2) << "three lines or more";
    ASSERT_TRUE(r.Text("<color=#00FF00>3</color>/5", 24, tagged));
    bool green = false;
    // Looks for one nearly opaque pixel with strong green and little red. The white "/5" cannot
    // pass, since its red is high too, and faint edge pixels fail on alpha.
    for (size_t i = 0; i + 3 < tagged.rgba.size(); i += 4)
        green = green || (tagged.rgba[i + 3] > 200 && tagged.rgba[i + 1] > 200 && tagged.rgba[i] < 60);
    EXPECT_TRUE(green);
}

}  // namespace

namespace {

// A FIFO where a font should be would keep the start waiting for a writer: it counts as a font that
// cannot be opened, said once, and the text is simply not drawn. A stuck open ends the test by its alarm.
TEST(TextRaster, AFifoInAFontsPlaceIsNotOpened) {
    TempDir dir;
    const std::string text = (dir / "text.ttf").string();
    ASSERT_EQ(mkfifo(text.c_str(), 0600), 0);
    setenv("MUNCHLANE_FONT", text.c_str(), 1);
    engine::ScopedLogCapture log;
    engine::PixelImage out;
    // SIGALRM ends the process by default, so a blocked open fails after ten seconds instead of
    // hanging the run; alarm(0) below cancels it.
    alarm(10);
    // Not opened (the start would wait on it for ever): the text falls back to another face.
    EXPECT_TRUE(engine::TextRaster::Instance().Text("Munch", 24, out));
    // A second text shows that the message is not repeated with each drawing.
    EXPECT_TRUE(engine::TextRaster::Instance().Text("lane", 24, out));
    alarm(0);
    size_t said = 0;
    // Both parts must be in the same line, the first at its very start; each matching line adds
    // one to the count.
    for (const auto& line : log.Texts())
        said += line.find("text: cannot open the font " + text) == 0 && line.find(text + " is a FIFO; text is drawn with ") != std::string::npos;
    EXPECT_EQ(said, 1u) << ::testing::PrintToString(log.Texts());
}

TEST(MeshRendererLoad, ValuesAreReadAndBadOnesNamed) {
    // An empty error marks the case that must load; the others must give exactly this text. The
    // colour case has four entries, so it is the string among them that is refused, not the
    // length.
    struct Case { const char* json; const char* error; };
    for (auto c : {Case{R"({"shape": "sphere", "size": [1, 2, 3], "color": [1, 0, 0]})", ""},
                   Case{R"({"shape": "teapot"})", "\"shape\" must be box, sphere, cylinder, cone or billboard"},
                   Case{R"({"size": [1, 2]})", "\"size\" must be an array of 3 numbers"},
                   Case{R"({"color": ["red", 0, 0, 1]})", "\"color\" must hold numbers"},
                   Case{R"({"offset": 4})", "\"offset\" must be an array of 3 numbers"}}) {
        // A new renderer for each case keeps values loaded by one from showing up in the next.
        engine::MeshRenderer m;
        std::string error;
        m.Load(nlohmann::json::parse(c.json), error);
        EXPECT_EQ(error, c.error) << c.json;
        // The values below belong to the first case, the only one without an error.
        if (!*c.error) {
            EXPECT_EQ(m.shape, engine::MeshShape::Sphere);
            EXPECT_EQ(m.size, glm::vec3(1, 2, 3));
            EXPECT_EQ(m.color, glm::vec4(1, 0, 0, 1)) << "alpha stays 1 when three channels are given";
        }
    }
}

}  // namespace
