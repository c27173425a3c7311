// The OpenGL backend in an offscreen window: the sky's bands row by row, the draws it leaves out
// because they would colour no pixel, the shapes it draws together, and its shaders in both shading
// languages it is built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Boot/GameBoot.h"
#include "TestSupport.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GlRenderer.h"
#include "DriverLeaks.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTarget.h"
#include "engine/Text.h"
#include "engine/TextRaster.h"
#include "engine/UI.h"
#include "engine/Window.h"

namespace {

using Language = engine::GlRenderer::ShaderLanguage;

// The game's engine on the test content, an offscreen window and the backend drawing into it.
struct Drawn {
    std::unique_ptr<engine::Engine> eng;
    engine::Window window;
    engine::GlRenderer gl;
    bool ok = false;

    Drawn(int width, int height, Language language = Language::Glsl330) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::EngineOptions o;
        o.contentRoots = {TestContent(), GameBoot::ShippedArt()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        engine::WindowOptions wo;
        wo.width = width;
        wo.height = height;
        ok = window.Open(wo) && gl.Init(true, language);
    }
    ~Drawn() { eng->world().SetSkybox(nullptr); }
    engine::PixelImage Draw() { return Draw(gl); }
    engine::PixelImage Draw(engine::GlRenderer& backend) {
        backend.Render(eng->world(), window.width(), window.height());
        engine::PixelImage img;
        EXPECT_TRUE(backend.ReadPixels(img));
        return img;
    }
    void SetSky(glm::vec4 top, glm::vec4 horizon) {
        auto sky = std::make_shared<engine::Material>();
        sky->color = top;
        sky->secondColor = horizon;
        eng->world().SetSkybox(sky);
    }
    engine::GameObject* Rect(const char* name, glm::vec3 at, glm::vec2 size, glm::vec4 color) {
        auto* o = eng->world().CreateObject(name);
        o->transform().SetLocalPosition(at);
        o->AddComponent<engine::RectTransform>()->size = size;
        o->AddComponent<engine::Image>()->color = color;
        return o;
    }
};

// The colour of each band of the sky (0 at the bottom), in 8-bit channels.
glm::ivec3 BandColour(glm::vec4 top, glm::vec4 horizon, int band) {
    const float t = (static_cast<float>(band) + 0.5f) / 32.0f;
    const glm::vec4 c = glm::clamp(horizon + (top - horizon) * t, 0.0f, 1.0f);
    return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

// Heights that 32 does not divide put the band edges on rounded rows: each row must still take the
// band that holds it, from the bottom up.
TEST(GlDraw, EachRowOfTheSkyTakesTheColourOfItsBand) {
    GlDriverAllocationsIgnored driver;
    for (int height : {799, 800, 37}) {
        SCOPED_TRACE(height);
        Drawn d(120, height);
        if (!d.ok) GTEST_SKIP() << "no GL window here";
        const glm::vec4 top(0.10f, 0.30f, 0.90f, 1.0f), horizon(0.95f, 0.80f, 0.20f, 1.0f);
        d.SetSky(top, horizon);
        const engine::PixelImage img = d.Draw();
        ASSERT_EQ(img.height, height);
        EXPECT_EQ(d.gl.DrawsLastFrame(), 1) << "the sky is one draw";
        int band = 0;
        for (int row = 0; row < height; ++row) {  // from the bottom
            while (height * (band + 1) / 32 <= row) ++band;
            const glm::ivec3 want = BandColour(top, horizon, band);
            const size_t at = (static_cast<size_t>(height - 1 - row) * static_cast<size_t>(img.width) + 60) * 4;
            const glm::ivec3 got(img.rgba[at], img.rgba[at + 1], img.rgba[at + 2]);
            const glm::ivec3 off = glm::abs(got - want);
            ASSERT_LE(std::max({off.x, off.y, off.z}), 1) << "row " << row << " of band " << band;
        }
    }
}

// Between two plain rectangles a text that colours no pixel would split their one draw in three; it is
// left out, and the picture is the one drawn without it.
TEST(GlDraw, ADrawThatColoursNoPixelIsLeftOut) {
    GlDriverAllocationsIgnored driver;
    struct Case {
        const char* name;
        glm::vec3 at;
        float alpha;
    };
    for (const Case& c : {Case{"right of the frame", {2000.0f, 0.0f, 0.0f}, 1.0f},
                          Case{"below the frame", {0.0f, -1500.0f, 0.0f}, 1.0f},
                          Case{"fully transparent", {0.0f, 0.0f, 0.0f}, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Drawn d(450, 800);
        if (!d.ok) GTEST_SKIP() << "no GL window here";
        d.Rect("A", {-100.0f, 200.0f, 0.0f}, {200.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
        auto* label = d.eng->world().CreateObject("Label");  // drawn between the two: sibling order
        label->transform().SetLocalPosition(c.at);
        label->AddComponent<engine::RectTransform>()->size = {300.0f, 80.0f};
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Hello";
        text->color.a = c.alpha;
        d.Rect("B", {100.0f, -200.0f, 0.0f}, {200.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
        label->SetActive(false);
        const engine::PixelImage without = d.Draw();
        ASSERT_EQ(d.gl.DrawsLastFrame(), 2);  // the sky, both rectangles
        label->SetActive(true);
        const engine::PixelImage with = d.Draw();
        EXPECT_EQ(d.gl.DrawsLastFrame(), 2);
        EXPECT_TRUE(with.rgba == without.rgba) << "the picture changed";
    }
}

// Opaque shapes hide each other by depth, so shapes of one kind are one draw whatever lies between
// them in the scene; a shape off the frame is no draw at all. The picture is the one drawn without
// the shape off the frame.
TEST(GlDraw, OpaqueShapesOfOneKindAreOneDrawAndOnesOffTheFrameNone) {
    GlDriverAllocationsIgnored driver;
    Drawn d(300, 300);
    if (!d.ok) GTEST_SKIP() << "no GL window here";
    auto* eye = d.eng->world().CreateObject("Eye");
    eye->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<engine::Camera>();
    auto shape = [&](const char* name, engine::MeshShape kind, float x) {
        auto* o = d.eng->world().CreateObject(name);
        o->transform().SetLocalPosition({x, 0.0f, 0.0f});
        auto* m = o->AddComponent<engine::MeshRenderer>();
        m->shape = kind;
        m->color = {0.8f, 0.3f, 0.2f, 1.0f};
        return o;
    };
    shape("Left", engine::MeshShape::Box, -2.0f);
    auto* away = shape("Away", engine::MeshShape::Cylinder, 500.0f);
    shape("Middle", engine::MeshShape::Sphere, 0.0f);
    shape("Right", engine::MeshShape::Box, 2.0f);
    away->SetActive(false);
    const engine::PixelImage without = d.Draw();
    away->SetActive(true);
    const engine::PixelImage with = d.Draw();
    EXPECT_EQ(d.gl.DrawsLastFrame(), 3);  // the sky, the boxes, the sphere
    EXPECT_GT(d.gl.TrianglesLastFrame(), 0);
    EXPECT_TRUE(with.rgba == without.rgba);
}

// A render target in another format than the window's costs the driver a second set of shader
// variants: the first frame leaves the targets out and comes up sooner; they are drawn from the next.
TEST(GlDraw, RenderTargetsAreDrawnFromTheSecondFrameOn) {
    GlDriverAllocationsIgnored driver;
    Drawn d(200, 200);
    if (!d.ok) GTEST_SKIP() << "no GL window here";
    auto* guide = d.eng->world().CreateObject("Guide");
    auto* eye = d.eng->world().CreateObject("Eye", guide);
    eye->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* cam = eye->AddComponent<engine::Camera>();
    cam->targetTexture = "GuideView";
    cam->targetSize = {64, 64};
    engine::TargetCameras::Add(cam);  // as a camera read from a template with its target
    d.eng->world().CreateObject("Box", guide)->AddComponent<engine::MeshRenderer>();
    d.Draw();
    EXPECT_EQ(d.gl.DrawsLastFrame(), 1) << "the first frame draws the sky alone";
    d.Draw();
    EXPECT_EQ(d.gl.DrawsLastFrame(), 2) << "then the target's box too";
}

// The same sources build for WebGL 2 (OpenGL ES 3.0) and draw the same picture: Mesa compiles ES
// shaders in a desktop context too.
TEST(GlDraw, TheShadersBuildForOpenGlEsAndDrawTheSamePicture) {
    GlDriverAllocationsIgnored driver;
    Drawn d(200, 300);
    if (!d.ok) GTEST_SKIP() << "no GL window here";
    d.SetSky({0.2f, 0.4f, 0.8f, 1.0f}, {0.9f, 0.9f, 0.7f, 1.0f});
    d.Rect("A", {0.0f, 0.0f, 0.0f}, {300.0f, 300.0f}, {0.0f, 0.6f, 0.2f, 0.5f});
    const engine::PixelImage desktop = d.Draw();
    engine::GlRenderer es;
    ASSERT_TRUE(es.Init(true, Language::Es300));
    const engine::PixelImage web = d.Draw(es);
    EXPECT_TRUE(web.rgba == desktop.rgba);
}

// A text drawn while its face was still to come (the page fetches its CJK face when first needed)
// is drawn again once the face has come: the picture becomes the one a backend that never saw the
// text without its face draws.
TEST(GlDraw, ATextIsDrawnAgainWhenItsFaceArrives) {
    GlDriverAllocationsIgnored driver;
    TempDir tmp;
    const std::string cjk = (tmp / "cjk.ttc").string();
    setenv("MUNCHLANE_CJK_FONT", cjk.c_str(), 1);
    auto& raster = engine::TextRaster::Instance();
    std::function<void(bool)> arrive;
    raster.SetFaceFetcher([&](const std::string&, std::function<void(bool)> done) {
        arrive = std::move(done);
        return true;
    });
    {
        Drawn d(300, 200);
        if (d.ok) {
            auto* label = d.eng->world().CreateObject("Label");
            label->AddComponent<engine::RectTransform>()->size = {600.0f, 200.0f};
            label->AddComponent<engine::Text>()->text = "日本語";
            const engine::PixelImage waiting = d.Draw();
            ASSERT_TRUE(arrive) << "the text asked for its face";
            EXPECT_TRUE(d.Draw().rgba == waiting.rgba) << "nothing changes while the face is on its way";
            std::filesystem::copy_file(engine::TextRaster::FontChain()[1].path, cjk);
            arrive(true);
            const engine::PixelImage arrived = d.Draw();
            EXPECT_FALSE(arrived.rgba == waiting.rgba) << "the text is drawn again in its face";
            engine::GlRenderer fresh;
            ASSERT_TRUE(fresh.Init(true));
            EXPECT_TRUE(d.Draw(fresh).rgba == arrived.rgba);
        }
    }
    raster.SetFaceFetcher(nullptr);
    unsetenv("MUNCHLANE_CJK_FONT");
}

}  // namespace

namespace {

// A panel with five counters on it, each a small badge and its number: the numbers come from one
// glyph atlas and the badges read its white block, so all ten are one draw after the panel's, drawn
// in their order (each number over its badge), and a badge shows exactly its own colour.
TEST(GlDraw, LabelsAndTheSmallBadgesUnderThemAreOneDrawInTheirOrder) {
    GlDriverAllocationsIgnored driver;
    Drawn d(450, 800);
    if (!d.ok) GTEST_SKIP() << "no GL window here";
    d.Rect("Panel", {0.0f, 0.0f, 0.0f}, {700.0f, 900.0f}, {0.2f, 0.3f, 0.4f, 1.0f});
    const glm::vec4 badge(0.9f, 0.1f, 0.2f, 1.0f);
    for (int i = 0; i < 5; ++i) {
        const float y = 300.0f - 150.0f * static_cast<float>(i);
        d.Rect("Badge", {0.0f, y, 0.0f}, {90.0f, 70.0f}, badge);
        auto* label = d.eng->world().CreateObject("Count");
        label->transform().SetLocalPosition({0.0f, y, 0.0f});
        label->AddComponent<engine::RectTransform>()->size = {90.0f, 70.0f};
        auto* text = label->AddComponent<engine::Text>();
        text->text = std::to_string(10 + i);
        text->fontSize = 40;
    }
    d.Draw();
    const engine::PixelImage img = d.Draw();
    EXPECT_EQ(d.gl.DrawsLastFrame(), 3) << "the sky, the panel, the badges with their numbers";
    // Canvas units to pixels: the 750 x 1334 canvas fits the 450 x 800 window (scale 0.6).
    auto pixel = [&](float x, float y) {
        const int px = static_cast<int>(225.0f + x * 0.6f), py = static_cast<int>(400.0f - y * 0.6f);
        const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
        return glm::ivec3(img.rgba[at], img.rgba[at + 1], img.rgba[at + 2]);
    };
    for (int i = 0; i < 5; ++i) {
        const float y = 300.0f - 150.0f * static_cast<float>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(pixel(-40.0f, y + 30.0f), glm::ivec3(230, 26, 51)) << "the badge's corner shows its colour";
        int white = 0;
        for (float x = -30.0f; x <= 30.0f; x += 2.0f)
            for (float dy = -15.0f; dy <= 15.0f; dy += 2.0f) white += pixel(x, y + dy) == glm::ivec3(255, 255, 255);
        EXPECT_GT(white, 5) << "the number is drawn over its badge";
    }
}

}  // namespace

namespace {

// A bar of buttons, each an icon with its label: the canvas has no depth, so the icons of
// buttons that do not overlap are one draw and their labels another. Where each label reaches under
// the next button's icon, that icon stays over it (the picture there is the icon's alone): the first
// icon, then every label, then the other icons.
TEST(GlDraw, IconsAndLabelsThatDoNotOverlapAreADrawEachAndOverlapsKeepTheirOrder) {
    GlDriverAllocationsIgnored driver;
    struct Case {
        const char* name;
        float labelY, labelShift;  // where each label lies from its icon
        int draws;
    };
    for (const Case& c : {Case{"apart", -150.0f, 0.0f, 3}, Case{"each label under the next icon", 0.0f, 150.0f, 4}}) {
        SCOPED_TRACE(c.name);
        Drawn d(450, 800);
        if (!d.ok) GTEST_SKIP() << "no GL window here";
        std::vector<engine::GameObject*> labels;
        for (int i = 0; i < 4; ++i) {
            const float x = -270.0f + 180.0f * static_cast<float>(i);
            auto* icon = d.eng->world().CreateObject("Icon");
            icon->transform().SetLocalPosition({x, 300.0f, 0.0f});
            icon->AddComponent<engine::RectTransform>()->size = {110.0f, 110.0f};
            auto* image = icon->AddComponent<engine::Image>();
            image->atlas = "Icons";
            image->sprite = "heart";
            auto* label = d.eng->world().CreateObject("Label");
            label->transform().SetLocalPosition({x + c.labelShift, 300.0f + c.labelY, 0.0f});
            label->AddComponent<engine::RectTransform>()->size = {170.0f, 100.0f};
            auto* text = label->AddComponent<engine::Text>();
            text->text = "MMMM";
            text->fontSize = 60;
            labels.push_back(label);
        }
        d.Draw();
        const engine::PixelImage with = d.Draw();
        EXPECT_EQ(d.gl.DrawsLastFrame(), c.draws);
        for (auto* label : labels) label->SetActive(false);
        const engine::PixelImage without = d.Draw();
        // Wherever a heart is drawn red (its inside, shaded from light to dark), the picture is the
        // heart's whatever lies under it.
        auto red = [&](size_t at) { return without.rgba[at] > 200 && without.rgba[at + 1] < 80 && without.rgba[at + 2] < 110; };
        int heart = 0, same = 0;
        for (size_t at = 0; at + 3 < with.rgba.size(); at += 4) {
            if (!red(at)) continue;
            ++heart;
            same += with.rgba[at] == without.rgba[at] && with.rgba[at + 1] == without.rgba[at + 1] &&
                    with.rgba[at + 2] == without.rgba[at + 2];
        }
        ASSERT_GT(heart, 400) << "the hearts' insides are drawn";
        EXPECT_EQ(same, heart) << "a label shows through a heart drawn after it";
    }
}

// Sprites come from the art page: a drawing keeps its colours, and a frame sprite is drawn in nine
// parts, its rounded corners kept and its edges stretched to any width (a square drawing stretched
// whole or fitted would leave the ends of a wide panel empty).
TEST(GlDraw, SpritesAreDrawnFromTheArtPageAndFramesInNineParts) {
    GlDriverAllocationsIgnored driver;
    Drawn d(750, 1334);  // one canvas unit a pixel
    if (!d.ok) GTEST_SKIP() << "no GL window here";
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    d.SetSky(green, green);
    auto* heart = d.Rect("Heart", {0.0f, 400.0f, 0.0f}, {200.0f, 200.0f}, glm::vec4(1.0f));
    heart->GetComponent<engine::Image>()->atlas = "Icons";
    heart->GetComponent<engine::Image>()->sprite = "heart";
    auto* frame = d.Rect("Frame", {0.0f, -200.0f, 0.0f}, {600.0f, 120.0f}, glm::vec4(1.0f));
    frame->GetComponent<engine::Image>()->atlas = "Icons";
    frame->GetComponent<engine::Image>()->sprite = "frame";
    const engine::PixelImage img = d.Draw();
    auto at = [&](float cx, float cy) {  // the pixel at a canvas point (origin at the centre, y up)
        const int x = static_cast<int>(375 + cx), y = static_cast<int>(667 - cy);
        const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
        return glm::ivec3(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]);
    };
    auto isSky = [](glm::ivec3 c) { return c.r < 40 && c.g > 215 && c.b < 40; };
    auto isLight = [](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const glm::ivec3 middle = at(0, 400);
    EXPECT_TRUE(middle.r > 180 && middle.g < 120 && middle.b < 120) << "the heart is red: " << middle.r << " " << middle.g << " " << middle.b;
    for (float x : {-297.0f, 297.0f})
        for (float y : {-200.0f - 57.0f, -200.0f + 57.0f}) EXPECT_TRUE(isSky(at(x, y))) << "a rounded corner at " << x << ", " << y;
    for (float x : {-286.0f, 0.0f, 286.0f}) EXPECT_TRUE(isLight(at(x, -200.0f))) << "the panel reaches " << x;
}

}  // namespace
