// Every window with a close button keeps its texts clear of it: in every offered language and at
// every window size a player may have, no letter is drawn under the ✕.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Data/LanguageMgr.h"
#include "Data/RefLanguage.h"
#include "Frame/LocalSave.h"
#include "TestSupport.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/PropTipWindow.h"
#include "UI/Windows/PropWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/Util.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/TextRaster.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {

struct Size {
    float w, h;
};
constexpr Size kSizes[] = {{450, 800}, {1920, 1080}, {800, 450}, {360, 640}};

bool Meets(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Where a label's letters land on the canvas, laid out as the renderer lays it out: drawn at the
// pixel size its font size has on this screen, broken into lines when its rectangle is tall enough
// for two, scaled down until it fits the rectangle, centred in it. The rectangle of the pixels that
// are not see-through; empty (zero size) when nothing is drawn.
glm::vec4 DrawnBounds(const engine::Text& text, const glm::vec4& r) {
    if (text.text.empty()) return {0, 0, 0, 0};
    const float k = engine::UiHit::CanvasScale(engine::Camera::ScreenSize());
    const int px = std::max(6, static_cast<int>(text.fontSize * k + 0.5f));
    const int wrap = r.w >= text.fontSize * 1.8f ? static_cast<int>(r.z * k) : 0;
    engine::PixelImage img;
    if (!engine::TextRaster::Instance().Text(text.text, px, img, wrap) || img.width <= 0) return {0, 0, 0, 0};
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] > 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    glm::vec2 size(img.width / k, img.height / k);
    float shrink = 1.0f;
    if (size.x > r.z) shrink = r.z / size.x;
    if (size.y * shrink > r.w) shrink = r.w / size.y;
    const float unit = shrink / k;  // canvas units per pixel of the image
    const glm::vec2 corner(r.x + r.z / 2 - size.x * shrink / 2, r.y + r.w / 2 + size.y * shrink / 2);  // top left
    return {corner.x + x0 * unit, corner.y - (y1 + 1) * unit, (x1 + 1 - x0) * unit, (y1 + 1 - y0) * unit};
}

// The shown texts of the window (outside its close button) whose letters reach under the button.
void Covered(engine::GameObject& o, const engine::GameObject& close, const glm::vec4& button,
             std::vector<std::string>& bad, int& drawnTexts) {
    if (!o.activeSelf() || &o == &close) return;
    if (auto* text = o.GetComponent<engine::Text>(); text && text->enabled())
        if (auto* rect = o.GetComponent<engine::RectTransform>()) {
            glm::vec4 drawn = DrawnBounds(*text, rect->CanvasRect());
            if (drawn.z > 0) ++drawnTexts;
            if (drawn.z > 0 && Meets(drawn, button)) bad.push_back(o.name() + " \"" + text->text + "\"");
        }
    for (auto* c : o.Children()) Covered(*c, close, button, bad, drawnTexts);
}

std::vector<std::string> WindowsWithAClose() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(GameBoot::ShippedContent() / "ui")) {
        std::string file = e.path().stem().string();
        if (e.path().extension() == ".json" && file.starts_with("Win_")) names.push_back(file.substr(4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

engine::GameObject* CloseButton(BaseWindow& w) {
    for (const char* path : {"Root/btnClose", "Root/BG/btnClose", "Root/BG2/btnClose", "Root/imgBG/btnClose"})
        if (auto* o = w.gameObject().Find(path)) return o;
    // Anywhere else in the tree.
    std::function<engine::GameObject*(engine::GameObject&)> find = [&](engine::GameObject& o) -> engine::GameObject* {
        if (o.name() == "btnClose") return &o;
        for (auto* c : o.Children())
            if (auto* f = find(*c)) return f;
        return nullptr;
    };
    return find(w.gameObject());
}

// Each way a window is shown with other texts: every guide, every booster.
std::vector<std::function<void()>> Showings(const std::string& name) {
    std::vector<std::function<void()>> out;
    auto& windows = WindowMgr::Instance();
    if (name == "GuideWindow") {
        for (int t = 0; t <= static_cast<int>(GuideAnimType::Slot); ++t)
            out.push_back([t] { GuideWindow::Instance()->SetData(static_cast<GuideAnimType>(t)); });
    } else if (name == "PropWindow" || name == "PropTipWindow") {
        for (int t = 0; t <= static_cast<int>(PropType::Hint); ++t)
            out.push_back([t, name, &windows] {
                if (name == "PropWindow")
                    PropWindow::Instance()->propType = static_cast<PropType>(t);
                else
                    PropTipWindow::Instance()->propType = static_cast<PropType>(t);
                windows.OpenWindow(name);
            });
    } else if (name == "QuibMsgTipWindow") {
        out.push_back([] { QuibMsgTipWindow::Instance()->ShowTip("Wait until the board is still"); });
    } else {
        out.push_back([name, &windows] { windows.OpenWindow(name); });
    }
    return out;
}

// The lines a window's label may be given while it is open, beside the one it shows: a toast may
// say any line of the table.
std::vector<std::string> LinesFor(const std::string& name) {
    std::vector<std::string> keys;
    if (name == "QuibMsgTipWindow")
        for (const auto& [key, row] : RefLanguage::cacheMap()) keys.push_back(key);
    return keys;
}

class CloseButtonLayout : public ::testing::Test {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
    GameHarness game;
};

TEST_F(CloseButtonLayout, NoTextOfAnyWindowIsDrawnUnderItsCloseButtonInAnyLanguageAtAnySize) {
    LocalSave::SetInt("LEVEL", 5);
    game.Boot();
    auto& windows = WindowMgr::Instance();
    std::vector<std::pair<int, std::string>> languages;
    for (const auto& [code, lang] : LanguageMgr::Instance().languageDic) languages.emplace_back(code, lang);
    ASSERT_GE(languages.size(), 10u);
    int checked = 0, windowsSeen = 0, drawnTexts = 0;
    for (const auto& name : WindowsWithAClose()) {
        BaseWindow* w = windows.GetWindow(name);
        ASSERT_NE(w, nullptr) << name;
        engine::GameObject* close = CloseButton(*w);
        if (!close) continue;
        ++windowsSeen;
        for (auto& show : Showings(name)) {
            LanguageMgr::Instance().SetCurLang(LanguageMgr::kEnglish);
            engine::Camera::ScreenSize() = {750, 1334};
            show();
            game.engine().RunSeconds(0.4);  // past its opening animation
            if (windows.IsOpen(name) && close->activeInHierarchy()) {
                engine::Text* title = name == "QuibMsgTipWindow" ? QuibMsgTipWindow::Instance()->txtTitle : nullptr;
                for (Size s : kSizes) {
                    engine::Camera::ScreenSize() = {s.w, s.h};
                    game.Step(2);  // what follows the window's width has followed it
                    const glm::vec4 button = close->GetComponent<engine::RectTransform>()->CanvasRect();
                    for (const auto& [lang, langName] : languages) {
                        LanguageMgr::Instance().SetCurLang(lang);
                        auto look = [&](const std::string& line) {
                            std::vector<std::string> bad;
                            for (auto* c : w->gameObject().Children()) Covered(*c, *close, button, bad, drawnTexts);
                            ++checked;
                            EXPECT_TRUE(bad.empty())
                                << name << line << " in " << langName << " at " << s.w
                                << "x" << s.h << ": " << bad.size() << " texts under the close button, first "
                                << (bad.empty() ? "" : bad.front());
                        };
                        look("");
                        if (title)
                            for (const auto& key : LinesFor(name)) {
                                Util::SetTextFormat(title, key, {std::string("99"), std::string("99")});
                                look(" saying \"" + key + "\"");
                            }
                    }
                }
            }
            windows.CloseWindow(name);
            game.engine().RunSeconds(0.6);
        }
    }
    EXPECT_GE(windowsSeen, 9);
    EXPECT_GE(drawnTexts, checked) << "the texts were measured as drawn (a font opened)";
    EXPECT_GE(checked, 9 * 4 * 10) << "every window with a close button was looked at, open";
}

// The check sees a text that reaches under the button: a title as wide as the panel, laid over it.
TEST_F(CloseButtonLayout, ATextUnderTheCloseButtonIsFound) {
    LocalSave::SetInt("LEVEL", 5);
    game.Boot();
    engine::Camera::ScreenSize() = {450, 800};
    GuideWindow::Instance()->SetData(GuideAnimType::Magnet);
    game.engine().RunSeconds(0.4);
    auto* w = GuideWindow::Instance();
    engine::GameObject* close = CloseButton(*w);
    ASSERT_NE(close, nullptr);
    close->SetActive(true);
    glm::vec4 button = close->GetComponent<engine::RectTransform>()->CanvasRect();
    w->txtTitle->transform().SetPosition({button.x + button.z / 2, button.y + button.w / 2, 0});
    std::vector<std::string> bad;
    int drawnTexts = 0;
    for (auto* c : w->gameObject().Children()) Covered(*c, *close, button, bad, drawnTexts);
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.front().substr(0, 8), "txtTitle");
}

}  // namespace
