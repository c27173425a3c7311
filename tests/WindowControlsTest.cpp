// A window's control table: finding the controls, the back key's control, binding the buttons only
// while the window is open; and the screen requests a window serves.
#include <gtest/gtest.h>

#include "Boot/GameBoot.h"
#include "Frame/Screens.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace {

// Exercises a window whose controls are described by one table: the same rows find the controls,
// bind the buttons and unbind them again. The counters in the window show which handlers ran, so a
// test can tell a bound button from an unbound one. Making the window fills its pointers, opening
// it binds the taps, and closing it removes them. The later tests send mask and guide requests
// through the static Screens calls, which reach the window manager only after it has installed
// itself there.
class Tabled : public BaseWindowWrapper<Tabled> {
public:
    static constexpr std::string_view TypeName = "Tabled";
    engine::Button* btnClose = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtGone = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* optional = nullptr;
    int oks = 0;
    int closes = 0;
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOk() { ++oks; }
    void OnCloseClick() {
        ++closes;
        CloseWindow();
    }
};

// Tap rows carry a handler, while Part and Maybe rows only fill a pointer. The tests expect both
// txtGone and extra to be absent from the template: a missing Part is logged, a missing Maybe is
// not.
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&Tabled::btnClose, "Root/BG/btnClose", &Tabled::OnCloseClick, windowctl::Back),
    windowctl::Tap(&Tabled::btnOk, "Root/BG/btnOk", &Tabled::OnOk),
    windowctl::Part(&Tabled::txtTitle, "Root/BG/txtTitle"),
    windowctl::Part(&Tabled::txtGone, "Root/BG/txtGone"),
    windowctl::Part(&Tabled::bg, "Root/BG"),
    windowctl::Maybe(&Tabled::optional, "Root/BG/extra"));

void Tabled::InitCtrl() { windowctl::Find(*this, kControls); }
void Tabled::InitMsg() { windowctl::BindTaps(*this, kControls); }
void Tabled::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

class WindowControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BootOptions o;
        o.contentRoots = {TestContent(), GameBoot::ShippedContent()};
        eng = GameBoot::MakeEngine(std::move(o));
        engine::ComponentFactory::Instance().Register<Tabled>("Tabled");
    }
    // The installed screen handlers are static state that outlives a test, so they are emptied
    // here, before the fixture's engine is destroyed.
    void TearDown() override { Screens::Install({}); }
    WindowMgr& mgr() { return WindowMgr::Instance(); }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(WindowControlsTest, TheTableFindsEveryControlAndLogsOnlyTheMissingRequiredOnes) {
    // Capture has to start before Instance, because making the window runs InitCtrl, and that is
    // when missing controls are logged.
    engine::ScopedLogCapture log;
    Tabled* w = Tabled::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->btnClose, nullptr);
    EXPECT_NE(w->btnOk, nullptr);
    ASSERT_NE(w->txtTitle, nullptr);
    EXPECT_EQ(w->txtTitle->gameObject().name(), "txtTitle");
    ASSERT_NE(w->bg, nullptr);
    EXPECT_EQ(w->bg->name(), "BG");
    EXPECT_EQ(w->txtGone, nullptr);
    EXPECT_EQ(w->optional, nullptr);
    EXPECT_TRUE(log.Contains("Tabled: no control at Root/BG/txtGone"));
    EXPECT_EQ(log.Count("no control at"), 1u) << "a missing optional object is no error";
    EXPECT_EQ(log.Count("no object at"), 0u);
    EXPECT_EQ(w->backButton.get(), w->btnClose) << "the row marked Back is the back key's control";
}

TEST_F(WindowControlsTest, ButtonsAnswerOnlyWhileTheWindowIsOpenAndTheBackKeyPressesTheMarkedOne) {
    Tabled* w = Tabled::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->btnOk, nullptr);
    // The pointer is already set because InitCtrl has run, but InitMsg has not, so the click finds
    // no listener.
    w->btnOk->Click();
    EXPECT_EQ(w->oks, 0) << "a closed window's buttons are not bound";
    mgr().OpenWindow<Tabled>();
    EXPECT_EQ(w->btnOk->ListenerCount(), 1u);
    w->btnOk->Click();
    EXPECT_EQ(w->oks, 1);
    // Back clicks the control held in backButton, so closes goes to 1 through OnCloseClick, which
    // also closes the window. ClearMsg has run by the time the call returns, hence the zero
    // listener counts below.
    EXPECT_TRUE(w->Back());
    EXPECT_EQ(w->closes, 1) << "the back key runs the close control's own handler";
    EXPECT_FALSE(mgr().IsOpen("Tabled"));
    EXPECT_EQ(w->btnOk->ListenerCount(), 0u);
    EXPECT_EQ(w->btnClose->ListenerCount(), 0u);
    EXPECT_FALSE(w->Back()) << "a closed window takes no back key";
    mgr().OpenWindow<Tabled>();
    w->btnOk->Click();
    // A listener left over from the first opening would run the handler twice here and give 3.
    EXPECT_EQ(w->oks, 2) << "opened again, the buttons are bound again";
}

TEST_F(WindowControlsTest, AMaskRequestNoWindowServesContinuesAtOnceWithAnError) {
    mgr().ServeScreensWith({});
    mgr().InstallAsScreens();
    engine::ScopedLogCapture log;
    int ran = 0;
    // The continuation runs inside the call, with no engine step, so a caller that waits for the
    // mask is not left hanging.
    Screens::OpenMask([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("no window serves the transition mask"));
    Screens::ShowGuide(2);
    EXPECT_TRUE(log.Contains("no window serves the guide 2"));
}

TEST_F(WindowControlsTest, TheWindowListServesTheMaskWithTheTransitionWindow) {
    mgr().InstallAsScreens();
    // Captured by reference and changed during RunSeconds, so it must stay in scope until the
    // engine has run.
    int ran = 0;
    Screens::OpenMask([&ran] { ++ran; });
    EXPECT_TRUE(mgr().IsOpen("ChangeMaskWindow"));
    eng->RunSeconds(3);
    EXPECT_EQ(ran, 1) << "the continuation runs once the screen is dark";
}

TEST_F(WindowControlsTest, AGuideTypeWithoutAPageIsLoggedAndTheGuideStillCloses) {
    engine::ScopedLogCapture log;
    GuideWindow* guide = GuideWindow::Instance();
    ASSERT_NE(guide, nullptr);
    // SetData also opens the window, since nothing else here does.
    guide->SetData(static_cast<GuideAnimType>(99));
    EXPECT_TRUE(log.Contains("GuideWindow: no page for guide 99"));
    EXPECT_TRUE(mgr().IsOpen("GuideWindow"));
    ASSERT_NE(guide->btnClaim, nullptr);
    guide->btnClaim->Click();
    EXPECT_FALSE(mgr().IsOpen("GuideWindow"));
}

}  // namespace
