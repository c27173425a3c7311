// The window manager: making, opening, closing, groups, masks, close catchers and animations.
#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "UI/Windows/BaseWindow.h"
#include "UI/TapRouter.h"
#include "UI/UIRootTwoD.h"
#include "UI/WindowMgr.h"
#include "Frame/Screens.h"
#include "engine/Camera.h"
#include "engine/ComponentFactory.h"
#include "engine/UI.h"

namespace {

// A window that writes its calls into the journal.
template <typename Self>
class TestWin : public BaseWindowWrapper<Self> {
public:
    // Each hook writes its class name and its own name, for example "PlainWin.InitCtrl", so tests
    // can compare both the order and the number of calls.
    void InitCtrl() override { Journal::Add(std::string(Self::TypeName) + ".InitCtrl"); }
    void OnPreOpen() override { Journal::Add(std::string(Self::TypeName) + ".OnPreOpen"); }
    void InitMsg() override { Journal::Add(std::string(Self::TypeName) + ".InitMsg"); }
    void OnOpen() override { Journal::Add(std::string(Self::TypeName) + ".OnOpen"); }
    void ClearMsg() override { Journal::Add(std::string(Self::TypeName) + ".ClearMsg"); }
    void OnPreClose() override { Journal::Add(std::string(Self::TypeName) + ".OnPreClose"); }
    // Unlike the other hooks, this one hands on to BaseWindow after writing its line, so the
    // base's own closing work still runs.
    void OnClose() override {
        Journal::Add(std::string(Self::TypeName) + ".OnClose");
        BaseWindow::OnClose();
    }
};

// Stringizing the class name keeps TypeName, the journal prefix and the registered component name
// the same. Each window needs its own class because the wrapper is a template on the window type.
#define TEST_WINDOW(Name)                                          \
    class Name : public TestWin<Name> {                            \
    public:                                                        \
        static constexpr std::string_view TypeName = #Name;        \
    }
// These classes differ only in name and set no layer, group, mask or animation, so the differences
// the tests see come with the template each name loads.
TEST_WINDOW(PlainWin);
TEST_WINDOW(GroupA);
TEST_WINDOW(GroupB);
TEST_WINDOW(Slider);
TEST_WINDOW(Fader);
TEST_WINDOW(Masked);
TEST_WINDOW(Closer);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and would keep the lines of the previous test, which would upset
        // the exact order and counts checked below.
        Journal::Clear();
        BootOptions o;
        o.contentRoots = {TestContent(), GameBoot::ShippedContent()};
        eng = GameBoot::MakeEngine(std::move(o));
        auto& f = engine::ComponentFactory::Instance();
        f.Register<PlainWin>("PlainWin");
        f.Register<GroupA>("GroupA");
        f.Register<GroupB>("GroupB");
        f.Register<Slider>("Slider");
        f.Register<Fader>("Fader");
        f.Register<Masked>("Masked");
        f.Register<Closer>("Closer");
    }
    WindowMgr& mgr() { return WindowMgr::Instance(); }
    // Counts whole lines that are equal, not substrings.
    size_t Count(const std::string& line) { return static_cast<size_t>(std::count(Journal::lines().begin(), Journal::lines().end(), line)); }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(WindowTest, OpeningRunsTheStepsInOrderAndPlacesTheWindowInItsLayer) {
    // InitCtrl belongs to making the window and the other three steps to opening it. This window
    // has no opening animation, so OnOpen is in the journal before the call returns, without an
    // engine step.
    mgr().OpenWindow<PlainWin>();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"PlainWin.InitCtrl", "PlainWin.OnPreOpen", "PlainWin.InitMsg",
                                                          "PlainWin.OnOpen"}));
    PlainWin* w = PlainWin::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasOpen);
    EXPECT_TRUE(w->gameObject().activeSelf());
    EXPECT_EQ(w->gameObject().name(), "Win_PlainWin");
    EXPECT_EQ(w->gameObject().parent()->name(), "NormalPanel");
    EXPECT_EQ(GroupB::Instance()->gameObject().parent()->name(), "ModalPanel");
    EXPECT_FALSE(GroupB::Instance()->hasOpen) << "Instance makes the window closed";
    mgr().OpenWindow<PlainWin>();
    EXPECT_EQ(Count("PlainWin.OnPreOpen"), 1u) << "opening an open window does nothing";
    EXPECT_EQ(mgr().openList, std::vector<std::string>{"PlainWin"});
    mgr().CloseWindow<PlainWin>();
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(Journal::lines().back(), "PlainWin.OnClose");
    EXPECT_TRUE(mgr().openList.empty());
}

TEST_F(WindowTest, MissingTemplatesAndComponentsAreLoggedOnce) {
    engine::ScopedLogCapture log;
    mgr().OpenWindow("NoSuchWindow");
    EXPECT_TRUE(log.Contains("无法获得窗口NoSuchWindow资源！"));
    EXPECT_TRUE(log.Contains("open window fail window is null NoSuchWindow"));
    // Closing also looks the window up, so the null message is logged a second time, while the
    // failed template load is not tried again.
    mgr().CloseWindow("NoSuchWindow");
    EXPECT_EQ(log.Count("Failed UIPrb_Local from ui/Win_NoSuchWindow"), 1u) << "the failure is remembered";
    EXPECT_EQ(log.Count("open window fail window is null NoSuchWindow"), 2u);
    mgr().OpenWindow("TestWindow");  // a template without a window component
    EXPECT_TRUE(log.Contains("预制上没有挂对应的脚本:TestWindow"));
}

TEST_F(WindowTest, ClosingANeverOpenedWindowOnlyMakesIt) {
    // The lookup inside CloseWindow makes the window, but since it was never open the closing
    // hooks do not run.
    mgr().CloseWindow<PlainWin>();
    ASSERT_NE(mgr().allList["PlainWin"].get(), nullptr);
    EXPECT_FALSE(PlainWin::Instance()->gameObject().activeSelf());
    EXPECT_EQ(Count("PlainWin.OnPreClose"), 0u);
}

TEST_F(WindowTest, AGroupClosesItsOpenMembersFirst) {
    mgr().OpenWindow<GroupA>();
    mgr().OpenWindow<PlainWin>();
    mgr().OpenWindow<GroupB>();
    EXPECT_FALSE(GroupA::Instance()->hasOpen);
    EXPECT_TRUE(PlainWin::Instance()->hasOpen) << "group 0 is no group";
    // Opening GroupB took GroupA out of the front of the list, and PlainWin kept its place in
    // opening order.
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"PlainWin", "GroupB"}));
}

TEST_F(WindowTest, AnimationsRunOnRealTimeAndCanBeInterrupted) {
    // A time scale of 0 stops game time, so any movement below must come from the real-time clock.
    eng->clock().SetTimeScale(0);
    mgr().OpenWindow<Slider>();
    Slider* s = Slider::Instance();
    // The start position is set inside OpenWindow, before the first step, so the window never
    // shows at its final place first. OnOpen waits for the end of the slide.
    EXPECT_FLOAT_EQ(s->transform().localPosition().y, -1500.0f);
    EXPECT_EQ(Count("Slider.OnOpen"), 0u);
    eng->RunSeconds(0.25);
    float mid = s->transform().localPosition().y;
    EXPECT_GT(mid, -1500.0f);
    // Closing mid-opening: OnOpen never comes for this opening.
    mgr().CloseWindow<Slider>();
    // This outlasts the closing slide, so a completion still pending from the interrupted opening
    // would have shown up as an OnOpen line.
    eng->RunSeconds(0.6);
    EXPECT_EQ(Count("Slider.OnOpen"), 0u);
    EXPECT_EQ(Count("Slider.OnClose"), 1u);
    EXPECT_FLOAT_EQ(s->transform().localPosition().y, -1500.0f);
    // Opening mid-closing: OnClose never comes for that closing.
    mgr().OpenWindow<Slider>();
    eng->RunSeconds(0.6);
    mgr().CloseWindow<Slider>();
    // Only 0.1 s into the closing, so the window is still on its way out when it is opened again.
    eng->RunSeconds(0.1);
    mgr().OpenWindow<Slider>();
    eng->RunSeconds(0.6);
    EXPECT_EQ(Count("Slider.OnClose"), 1u);
    // One OnOpen from the opening that ran its full 0.6 s and one from the reopening. The
    // interrupted first opening adds none, just as the interrupted closing leaves OnClose at 1.
    EXPECT_EQ(Count("Slider.OnOpen"), 2u);
    EXPECT_FLOAT_EQ(s->transform().localPosition().y, 0.0f);
}

TEST_F(WindowTest, ScaleAndAlphaFadesTheWholeWindow) {
    mgr().OpenWindow<Fader>();
    Fader* f = Fader::Instance();
    EXPECT_EQ(f->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(f->canvasGroup->alpha, 0.0f);
    eng->RunSeconds(0.5);
    // Compared exactly, so the animation must land on its end value and not merely come near it.
    EXPECT_EQ(f->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(f->canvasGroup->alpha, 1.0f);
    mgr().CloseWindow<Fader>();
    eng->RunSeconds(0.5);
    EXPECT_EQ(f->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(f->gameObject().activeSelf());
}

TEST_F(WindowTest, EachMaskedWindowHasItsOwnMaskDirectlyBehindIt) {
    mgr().OpenWindow<Masked>();
    mgr().OpenWindow<Fader>();
    ASSERT_EQ(mgr().maskItemViewList.size(), 2u);
    for (BaseWindow* w : std::vector<BaseWindow*>{Masked::Instance(), Fader::Instance()}) {
        ASSERT_NE(w->mask, nullptr);
        engine::GameObject* m = w->mask->ItemGO;
        EXPECT_EQ(m->parent(), w->gameObject().parent());
        // Sibling order decides what is drawn in front, and only among children of one parent.
        // Index + 1 means nothing can lie between the mask and its window.
        EXPECT_EQ(m->SiblingIndex() + 1, w->gameObject().SiblingIndex());
        EXPECT_EQ(m->name(), "Mask");
    }
    mgr().CloseWindow<Masked>();
    // Masked opened first, so its mask is entry 0. Closing frees the entry but leaves it in the
    // list, which is why reopening below keeps the size at 2.
    EXPECT_EQ(mgr().maskItemViewList[0]->State, UIMaskState::None);
    mgr().CloseWindow<Fader>();
    eng->RunSeconds(0.5);
    mgr().OpenWindow<Masked>();
    EXPECT_EQ(mgr().maskItemViewList.size(), 2u) << "a freed mask is reused";
}

// A window on its way out is still drawn while it fades, but a tap there already goes to what lies
// under it: neither the window's own graphics nor its mask take it. Reopened, it takes taps again.
TEST_F(WindowTest, AClosingWindowLetsTapsThroughToWhatLiesUnder) {
    // With the screen at the reference size, the middle is simply 750 / 2 = 375 and 1334 / 2 =
    // 667.
    engine::Camera::ScreenSize() = {750, 1334};
    const glm::vec2 middle(375, 667);
    mgr().OpenWindow<Fader>();  // masked, in a layer above the normal one, fading out over 0.4 s
    Fader* f = Fader::Instance();
    ASSERT_NE(UIRootTwoD::Current(), nullptr);
    auto* under = eng->world().CreateObject("Under", &UIRootTwoD::Current()->normalCanvas->gameObject());
    // A 200 x 200 square around the middle spans x 275 to 475 and y 567 to 767, so it takes a tap
    // at the middle but not one at (20, 20).
    under->AddComponent<engine::RectTransform>()->size = {200, 200};
    engine::Image* underImage = under->AddComponent<engine::Image>();
    engine::GameObject* content = f->gameObject().Find("Root/BG/btnClose");
    ASSERT_NE(content, nullptr);
    content->AddComponent<engine::RectTransform>()->size = {200, 200};
    engine::Image* contentImage = content->AddComponent<engine::Image>();
    ASSERT_NE(f->mask, nullptr);
    f->mask->ItemGO->AddComponent<engine::RectTransform>()->size = {750, 1334};
    f->mask->ItemGO->AddComponent<engine::Image>();  // the tests' mask template draws nothing
    eng->RunSeconds(0.5);
    EXPECT_EQ(TapRouter::UiAt(middle), contentImage);
    EXPECT_NE(TapRouter::UiAt({20, 20}), nullptr) << "the mask covers the rest of the screen";

    mgr().CloseWindow<Fader>();
    // 0.1 s of the 0.4 s fade. The window must still be active here, or the checks would only show
    // that a hidden window takes no taps.
    eng->RunSeconds(0.1);
    ASSERT_TRUE(f->gameObject().activeSelf()) << "still fading out";
    EXPECT_EQ(TapRouter::UiAt(middle), underImage);
    // Null because Under does not reach this corner, so only the mask could have answered.
    EXPECT_EQ(TapRouter::UiAt({20, 20}), nullptr) << "nor does its mask take taps";

    mgr().OpenWindow<Fader>();  // again, mid-fade
    EXPECT_NE(TapRouter::UiAt({20, 20}), nullptr) << "its new mask takes taps at once";
    eng->RunSeconds(0.5);
    EXPECT_EQ(TapRouter::UiAt(middle), contentImage);
    mgr().CloseWindow<Fader>();
    eng->RunSeconds(0.5);
    EXPECT_EQ(TapRouter::UiAt(middle), underImage);
}

TEST_F(WindowTest, TheEmptyAreaClosesAWindowThatAsksForIt) {
    mgr().OpenWindow<Closer>();
    Closer* c = Closer::Instance();
    ASSERT_NE(c->emptyClose, nullptr);
    EXPECT_EQ(c->emptyClose->name(), "EmptyClose");
    EXPECT_EQ(c->emptyClose->SiblingIndex(), 0) << "behind all content";
    auto* button = c->emptyClose->GetComponent<engine::Button>();
    // The close catcher is bound once while the window is open, and its click closes the window
    // before the call returns.
    EXPECT_EQ(button->ListenerCount(), 1u);
    button->Click();
    EXPECT_FALSE(c->hasOpen);
    EXPECT_EQ(c->gameObject().parent()->name(), "SystemPanel");
}

TEST_F(WindowTest, TheManagerServesTheFramesScreenRequests) {
    mgr().InstallAsScreens();
    Screens::Open("PlainWin");
    EXPECT_TRUE(mgr().IsOpen("PlainWin"));
    Screens::Close("PlainWin");
    EXPECT_FALSE(mgr().IsOpen("PlainWin"));
    // This fixture has no TearDown, so the test itself must remove the static handlers that lead
    // to the manager.
    Screens::Install({});
}

}  // namespace
