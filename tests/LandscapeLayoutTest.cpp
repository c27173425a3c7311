// A landscape window lays the controls out on a short, wide canvas of their own: on every screen a
// player meets, each text is drawn at least 12 pixels tall at 800 x 450, no control leaves the window
// and no two controls share a tap area.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Park/CameraMgr.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BaseWindow.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Text.h"
#include "engine/TextFit.h"
#include "engine/TextRaster.h"
#include "engine/UI.h"

namespace {

// The value decides how the test reaches a screen: Park boots straight into the park, the others
// boot at level 11, and all but Home and Park then press the start button. Success, Fail and
// Settings are opened on top of that running level.
enum class Screen { Home, Level, Success, Fail, Settings, Park };

// The size is the window in pixels, while the rects gathered later are in canvas units. The name
// ends up in the test's own name, so it may hold only letters, digits and underscores.
struct Case {
    Screen screen;
    glm::vec2 size;
    const char* name;
};

struct Seen {
    std::string path;
    glm::vec4 rect;  // canvas units: lower-left corner and size
};

// Walks up to the topmost parent, putting each name in front, so the result reads root first. The
// nesting check in the test relies on this order and on the "/" between names.
std::string PathOf(const engine::GameObject& o) {
    std::string p = o.name();
    for (const engine::GameObject* g = o.parent(); g; g = g->parent()) p = g->name() + "/" + p;
    return p;
}

// The comparisons are strict, so rects that only touch do not overlap: one from x = 0 to 100 and
// one starting at x = 100 fail 100 < 100.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// The texts drawn and the buttons that take taps under an object, as the window shows them now.
void Gather(engine::GameObject& o, float alpha, std::vector<Seen>& texts, std::vector<Seen>& buttons,
            std::vector<float>& textPixels, float k) {
    // Returning here skips the children as well, since a child of an inactive object is not shown
    // even when its own flag is on.
    if (!o.activeSelf()) return;
    // Alpha is passed by value and multiplied on the way down, so a group of 0.5 inside another of
    // 0.5 leaves 0.25 for its children and nothing changes for its siblings.
    if (auto* g = o.GetComponent<engine::CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0.001f) return;
    if (auto* rect = o.GetComponent<engine::RectTransform>()) {
        glm::vec4 r = rect->CanvasRect();
        if (auto* text = o.GetComponent<engine::Text>();
            text && text->enabled() && !text->text.empty() && text->color.a * alpha > 0.001f) {
            const glm::vec2 box(r.z, r.w);
            const engine::TextFit fit = engine::TextFit::For(text->fontSize, box, k);
            engine::PixelImage raster;
            // The text is rasterised as fitted to its box, wrapping included, so the height comes
            // from the picture rather than from the font size.
            if (engine::TextRaster::Instance().Text(text->text, fit.pixels, raster, fit.wrap)) {
                texts.push_back({PathOf(o) + " \"" + text->text + "\"", r});
                // Pushed together with the entry in texts: the test reads both lists by the same
                // index.
                textPixels.push_back(fit.DrawnPixels(raster.width, raster.height, box, k));
            }
        }
        if (auto* button = o.GetComponent<engine::Button>(); button && button->TakesTaps())
            if (auto* img = o.GetComponent<engine::Image>(); img && img->raycastTarget && img->enabled() &&
                                                              !engine::UiHit::RaycastsBlockedAbove(o))
                buttons.push_back({PathOf(o), r});
    }
    for (auto* c : o.Children()) Gather(*c, alpha, texts, buttons, textPixels, k);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " at " << c.size.x << "x" << c.size.y; }

class LandscapeLayout : public ::testing::TestWithParam<Case> {
protected:
    // The screen size outlives a test, so it is put back here, which also runs after a failed
    // ASSERT.
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
};

TEST_P(LandscapeLayout, EveryTextIsReadableAndEveryControlIsOnScreenWithATapAreaOfItsOwn) {
    const Case c = GetParam();
    // Set before booting, so the game starts in landscape instead of being turned to it.
    engine::Camera::ScreenSize() = c.size;
    std::unique_ptr<PlaySession> s;
    std::string error;
    if (c.screen == Screen::Park) {
        s = InThePark(c.size, 160, 4);
    } else {
        PlayOptions o;
        o.skipGuides = true;
        o.level = 11;
        s = BootFresh(o);
    }
    ASSERT_NE(s, nullptr);
    s->Settle(10);
    // Closed when it has come up after booting, so that it does not lie over the screen to be
    // measured; the second Settle lets the closing play out.
    if (WindowMgr::Instance().IsOpen("SignWindow")) WindowMgr::Instance().CloseWindow("SignWindow");
    s->Settle(10);
    // The windows that make the screen: the one in front, and the bars that stay over it.
    std::vector<std::string> windows;
    switch (c.screen) {
        case Screen::Home: windows = {"MainWindow", "TopWindow"}; break;
        case Screen::Park: windows = {"MainWindow", "TopWindow", PlaySession::kParkUi}; break;
        case Screen::Level: windows = {"BattleWindow", "TopWindow"}; break;
        case Screen::Success: windows = {"SuccessWindow"}; break;
        case Screen::Fail: windows = {"FailWindow"}; break;
        case Screen::Settings: windows = {"SettingWindow"}; break;
    }
    if (c.screen != Screen::Home && c.screen != Screen::Park) {
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(10);
        ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    }
    if (c.screen == Screen::Success || c.screen == Screen::Fail || c.screen == Screen::Settings) {
        // Opened directly, so the level need not be won or lost first.
        WindowMgr::Instance().OpenWindow(windows.front());
        s->engine().RunSeconds(0.6);  // past the opening zoom
        ASSERT_TRUE(WindowMgr::Instance().IsOpen(windows.front()));
    }
    // k turns canvas units into pixels, and shown is the whole window in canvas units, the unit of
    // every gathered rect.
    const float k = engine::UiHit::CanvasScale(c.size);
    const glm::vec2 shown = engine::UiHit::CanvasSize(c.size);
    std::vector<Seen> texts, buttons;
    std::vector<float> pixels;
    for (const auto& name : windows) {
        engine::GameObject* w = nullptr;
        if (name == PlaySession::kParkUi)
            w = CameraMgr::Instance().WorldUiLayer();
        else if (BaseWindow* window = WindowMgr::Instance().GetWindow(name))
            w = &window->gameObject();
        ASSERT_NE(w, nullptr) << name;
        Gather(*w, 1.0f, texts, buttons, pixels, k);
    }
    // Without these two checks an empty list would pass the loops below with nothing looked at.
    ASSERT_FALSE(texts.empty()) << "no text found on " << c.name;
    ASSERT_FALSE(buttons.empty()) << "no control found on " << c.name;
    // The canvas has its origin in the middle, so the lower-left corner lies at minus half the
    // size.
    const glm::vec4 window(-shown.x / 2, -shown.y / 2, shown.x, shown.y);
    for (size_t i = 0; i < texts.size(); ++i) {
        // A text the window does not show at all (a park panel scrolled away) is not read.
        if (!Overlap(texts[i].rect, window)) continue;
        EXPECT_GE(pixels[i], 12.0f)
            << c.name << ": " << texts[i].path << " is drawn " << pixels[i] << " pixels tall";
    }
    for (const auto& b : buttons) {
        // Park panels follow the park's camera; the screen's controls stand in the window whole.
        if (b.path.find(PlaySession::kParkUi) != std::string::npos) continue;
        // Half a canvas unit is allowed for rounding: with the left edge at -500, a button at
        // -500.4 passes and one at -500.6 fails.
        EXPECT_TRUE(b.rect.x >= window.x - 0.5f && b.rect.y >= window.y - 0.5f &&
                    b.rect.x + b.rect.z <= window.x + window.z + 0.5f && b.rect.y + b.rect.w <= window.y + window.w + 0.5f)
            << c.name << ": " << b.path << " reaches off the window";
    }
    // Each pair is compared once, across all the gathered windows, so a bar's button may not cover
    // one of the window below it. Park panels count here too.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // A button inside another shares its area by design. The added "/" keeps "Root/btnA"
            // from passing as the parent of "Root/btnAd".
            const bool nested = buttons[j].path.starts_with(buttons[i].path + "/") ||
                                buttons[i].path.starts_with(buttons[j].path + "/");
            EXPECT_FALSE(!nested && Overlap(buttons[i].rect, buttons[j].rect))
                << c.name << ": " << buttons[i].path << " and " << buttons[j].path << " share a tap area";
        }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // The sizes are cast to int because a float would bring a decimal point, which a test name may
    // not contain. The first case becomes "Home_800x450"; the size keeps it apart from
    // "Home_1280x720".
    return std::string(info.param.name) + "_" + std::to_string(static_cast<int>(info.param.size.x)) + "x" +
           std::to_string(static_cast<int>(info.param.size.y));
}

// Each screen at the smallest landscape size a player may have and at a common one.
INSTANTIATE_TEST_SUITE_P(
    Screens, LandscapeLayout,
    ::testing::Values(Case{Screen::Home, {800, 450}, "Home"}, Case{Screen::Level, {800, 450}, "Level"},
                      Case{Screen::Success, {800, 450}, "Success"}, Case{Screen::Fail, {800, 450}, "Fail"},
                      Case{Screen::Settings, {800, 450}, "Settings"}, Case{Screen::Park, {800, 450}, "Park"},
                      Case{Screen::Home, {1280, 720}, "Home"}, Case{Screen::Level, {1280, 720}, "Level"},
                      Case{Screen::Success, {1280, 720}, "Success"}, Case{Screen::Fail, {1280, 720}, "Fail"},
                      Case{Screen::Settings, {1280, 720}, "Settings"}, Case{Screen::Park, {1280, 720}, "Park"}),
    CaseName);

}  // namespace
