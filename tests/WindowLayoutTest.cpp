// Every window laid out for every window size a player may have: no control leaves the play area,
// and a greyed control says why it does nothing when tapped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Frame/LocalSave.h"
#include "Logic/CurrencyMgr.h"
#include "TestSupport.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/OutLivesWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/Windows/ShopWindow.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {

struct Size {
    float w, h;
};
constexpr Size kSizes[] = {{450, 800}, {360, 640}, {800, 450}, {1920, 1080}};

// The names of every window the content ships ("ui/Win_" + name).
std::vector<std::string> WindowNames() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(GameBoot::ShippedContent() / "ui")) {
        std::string file = e.path().stem().string();
        if (e.path().extension() == ".json" && file.starts_with("Win_")) names.push_back(file.substr(4));
    }
    return names;
}

std::string PathOf(const engine::GameObject& o) {
    std::string p = o.name();
    for (const engine::GameObject* g = o.parent(); g && !g->name().ends_with("Panel"); g = g->parent())
        p = g->name() + "/" + p;
    return p;
}

// Buttons and texts whose rectangle reaches outside the reference canvas the window always shows (the
// 750 x 1334 column upright, 1200 x 675 in landscape).
void Outside(engine::GameObject& o, bool shown, std::vector<std::string>& bad) {
    shown = shown && o.activeSelf();
    if (shown && (o.GetComponent<engine::Button>() || o.GetComponent<engine::Text>()))
        if (auto* rect = o.GetComponent<engine::RectTransform>()) {
            glm::vec4 r = rect->CanvasRect();
            const glm::vec2 reference = engine::UiHit::ReferenceSize(engine::Camera::ScreenSize());
            const float hw = reference.x / 2 + 0.5f, hh = reference.y / 2 + 0.5f;
            if (r.x < -hw || r.y < -hh || r.x + r.z > hw || r.y + r.w > hh) bad.push_back(PathOf(o));
        }
    for (auto* c : o.Children()) Outside(*c, shown, bad);
}

class WindowLayout : public ::testing::Test {
protected:
    void TearDown() override { engine::Camera::ScreenSize() = {750, 1334}; }
    GameHarness game;
};

TEST_F(WindowLayout, NoControlOfAnyWindowLeavesTheCanvasAtAnySize) {
    LocalSave::SetInt("LEVEL", 5);
    game.Boot();
    auto names = WindowNames();
    ASSERT_GE(names.size(), 16u);
    for (Size s : kSizes) {
        engine::Camera::ScreenSize() = {s.w, s.h};
        game.Step(2);  // backdrops follow the window's width
        for (const auto& name : names) {
            BaseWindow* w = WindowMgr::Instance().GetWindow(name);
            ASSERT_NE(w, nullptr) << name;
            std::vector<std::string> bad;
            // Each window open, as a player sees it (a landscape window places its controls as it
            // opens), its opening animation over; hidden parts stay hidden.
            const bool wasOpen = WindowMgr::Instance().IsOpen(name);
            if (!wasOpen) {
                WindowMgr::Instance().OpenWindow(name);
                game.engine().RunSeconds(0.5);
            }
            for (auto* c : w->gameObject().Children()) Outside(*c, true, bad);
            if (!wasOpen) {
                WindowMgr::Instance().CloseWindow(name);
                game.engine().RunSeconds(0.5);
            }
            EXPECT_TRUE(bad.empty()) << name << " at " << s.w << "x" << s.h << ": " << bad.size()
                                     << " controls outside, first " << (bad.empty() ? "" : bad.front());
        }
    }
}

TEST_F(WindowLayout, AControlOutsideTheCanvasIsFound) {
    // The check above must see a control that sticks out: move the refill button off the panel.
    game.Boot();
    auto* w = OutLivesWindow::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnRefill, nullptr);
    w->btnRefill->transform().SetLocalPosition({330, 0, 0});
    std::vector<std::string> bad;
    for (auto* c : w->gameObject().Children()) Outside(*c, true, bad);
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.front(), "Win_OutLivesWindow/Root/BG2/btnRefill");
}

void TapAt(engine::Engine& eng, const engine::Button* b) {
    glm::vec4 r = b->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    glm::vec2 screen = engine::UiHit::CanvasToScreen({r.x + r.z / 2, r.y + r.w / 2});
    float h = engine::Camera::ScreenSize().y;
    eng.input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, {screen.x, h - screen.y}});
    eng.input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, {screen.x, h - screen.y}});
    eng.Step();
}

TEST_F(WindowLayout, ATapOnAGreyedPriceSaysThereIsNotEnoughGold) {
    game.Boot();
    engine::Camera::ScreenSize() = {450, 800};
    auto& windows = WindowMgr::Instance();
    CurrencyMgr::Instance().SetGold(10);
    windows.OpenWindow<OutLivesWindow>();
    game.Step(30);
    auto* w = OutLivesWindow::Instance();
    ASSERT_FALSE(w->btnRefill->interactable);
    TapAt(game.engine(), w->btnRefill);
    ASSERT_TRUE(windows.IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, "Not enough gold!");
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10) << "the greyed button still buys nothing";
    EXPECT_TRUE(windows.IsOpen("OutLivesWindow"));
}

TEST_F(WindowLayout, ATapOnALivePriceBuysWithoutATip) {
    game.Boot();
    engine::Camera::ScreenSize() = {450, 800};
    auto& windows = WindowMgr::Instance();
    CurrencyMgr::Instance().SetGold(100);
    windows.OpenWindow<OutLivesWindow>();
    game.Step(30);
    TapAt(game.engine(), OutLivesWindow::Instance()->btnRefill);
    EXPECT_FALSE(windows.IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100 - OutLivesWindow::Instance()->cost);
}

TEST_F(WindowLayout, ATapOnALockedBoosterSaysItOpensLater) {
    LocalSave::SetInt("LEVEL", 4);
    game.Boot();
    engine::Camera::ScreenSize() = {450, 800};
    MainWindow::Instance()->btnStart->Click();
    game.engine().RunSeconds(2);
    auto* battle = BattleWindow::Instance();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    auto* magnet = battle->gameObject().Find("Root/btnRoot/btn0")->GetComponent<engine::Button>();
    ASSERT_FALSE(magnet->interactable) << "the magnet opens at level 5";
    TapAt(game.engine(), magnet);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
    EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, "Opens at a later level");
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("PropWindow"));
}

// A look whose condition is not met has a greyed Unlock that says what is missing; once met it unlocks.
TEST_F(WindowLayout, AnUnlockWhoseConditionIsNotMetIsGreyedAndSaysWhy) {
    LocalSave::SetInt("LEVEL", 5);
    game.Boot();
    engine::Camera::ScreenSize() = {450, 800};
    struct Case {
        size_t row;
        double gold;
        const char* reason;  // empty: the condition holds and the look unlocks
    };
    for (Case c : {Case{2, 100, "Hold 500 gold (none is spent)"}, Case{6, 100, "Reach a best score of 500"},
                   Case{2, 600, ""}}) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", gold " + std::to_string(c.gold));
        CurrencyMgr::Instance().SetGold(c.gold);
        auto& windows = WindowMgr::Instance();
        windows.OpenWindow("ShopWindow");
        game.Step(30);
        auto* shop = ShopWindow::Instance();
        ASSERT_GT(shop->itemProxyList.size(), c.row);
        TapAt(game.engine(), shop->itemProxyList[c.row]->btnInfo);
        auto* unlock = shop->itemInfoView->btnUnLock;
        ASSERT_TRUE(unlock->isActiveAndEnabled());
        const bool ready = std::string(c.reason).empty();
        EXPECT_EQ(unlock->interactable, ready);
        EXPECT_EQ(unlock->gameObject().GetComponent<engine::Image>()->color.g > 0.7f, ready)
            << "a greyed button looks greyed";
        TapAt(game.engine(), unlock);
        ShopItemInfo* item = shop->itemProxyList[c.row]->info;
        EXPECT_EQ(item->itemState == ShopItemState::Lock, !ready);
        EXPECT_EQ(windows.IsOpen("QuibMsgTipWindow"), !ready);
        if (!ready) EXPECT_EQ(QuibMsgTipWindow::Instance()->txtTitle->text, c.reason);
        windows.CloseWindow("QuibMsgTipWindow");
        windows.CloseWindow("ShopWindow");
        game.Step(30);
    }
}

// The images of a window as it shows when open that reach into the rectangle, leaving out the
// backdrops that cover the whole canvas height (they dim what is below and are meant to).
void Under(engine::GameObject& o, bool shown, const glm::vec4& bar, std::vector<std::string>& bad) {
    shown = shown && o.activeSelf();
    if (!shown) return;
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (rect && o.GetComponent<engine::Image>()) {
        glm::vec4 r = rect->CanvasRect();
        const bool backdrop = r.w >= engine::UiHit::kReferenceHeight - 1;
        const bool meets = r.x < bar.x + bar.z && bar.x < r.x + r.z && r.y < bar.y + bar.w && bar.y < r.y + r.w;
        if (meets && !backdrop) bad.push_back(PathOf(o));
    }
    for (auto* c : o.Children()) Under(*c, shown, bar, bad);
}

// The currency bar stays in sight over every screen: no window's panel reaches under it.
TEST_F(WindowLayout, NoPanelOfAnyWindowReachesUnderTheCurrencyBar) {
    LocalSave::SetInt("LEVEL", 5);
    game.Boot();
    BaseWindow* top = WindowMgr::Instance().GetWindow("TopWindow");
    ASSERT_NE(top, nullptr);
    for (Size s : kSizes) {
        engine::Camera::ScreenSize() = {s.w, s.h};
        game.Step(2);
        for (const char* counter : {"Root/coin", "Root/diamond"}) {
            engine::GameObject* bar = top->gameObject().Find(counter);
            ASSERT_NE(bar, nullptr) << counter;
            glm::vec4 r = bar->GetComponent<engine::RectTransform>()->CanvasRect();
            r.y -= 10;  // and a little air below it, so a panel is not seen tucked under its edge
            r.w += 10;
            for (const auto& name : WindowNames()) {
                if (name == "TopWindow") continue;
                // Open, as a player sees it once its opening animation (a zoom for some) is over.
                WindowMgr::Instance().OpenWindow(name);
                game.engine().RunSeconds(0.5);
                BaseWindow* w = WindowMgr::Instance().GetWindow(name);
                ASSERT_NE(w, nullptr) << name;
                std::vector<std::string> bad;
                for (auto* c : w->gameObject().Children()) Under(*c, true, r, bad);
                WindowMgr::Instance().CloseWindow(name);
                game.engine().RunSeconds(0.5);
                EXPECT_TRUE(bad.empty()) << name << " at " << s.w << "x" << s.h << " reaches under " << counter << ": "
                                         << (bad.empty() ? "" : bad.front());
            }
        }
    }
}

}  // namespace
