// The transition mask, the toast tip, the guide panel and the in-level settings menu.
#include <gtest/gtest.h>

#include "Battle/LevelMgr.h"
#include "Frame/EnumInfo.h"
#include "Frame/Send.h"
#include "TestSupport.h"
#include "UI/KeyRouter.h"
#include "UI/Windows/ChangeMaskWindow.h"
#include "UI/Windows/GuideWindow.h"
#include "UI/Windows/QuibMsgTipWindow.h"
#include "UI/Windows/SettingWindow.h"

namespace {

// Collects the names of the messages it hears in order of arrival, payloads ignored, so a single
// vector comparison checks which messages came, how often and in what sequence.
struct Heard {
    std::vector<std::string> got;
    void Finish(const Payload&) { got.push_back("OnAnimGuideFinish"); }
    void Hide(const Payload&) { got.push_back("HideGuideAnim"); }
    void Show(const Payload&) { got.push_back("ShowGuideAnim"); }
};

// Every test gets its own harness, booted in SetUp, so no test depends on the windows or stock
// another one left. Booting brings up level 1 with its tap guide open, which the guide tests have
// to close first.
class OtherWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Boot();
    }
    std::unique_ptr<GameHarness> game;
};

// The checks fall at 0.2, 0.35 and 0.75 s after opening: the action has to run between the first
// two, and the last one shows that the way back to light neither runs it again nor leaves the
// window open.
TEST_F(OtherWindowsTest, TheMaskRunsItsActionOnceWhileDarkThenCloses) {
    int ran = 0;
    ChangeMaskWindow::Instance()->OpenWin([&] { ++ran; });
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("ChangeMaskWindow"));
    game->engine().clock().SetTimeScale(0);  // the fade plays on real time
    game->engine().RunSeconds(0.2);
    EXPECT_EQ(ran, 0);
    game->engine().RunSeconds(0.15);
    EXPECT_EQ(ran, 1) << "at full darkness";
    game->engine().RunSeconds(0.4);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("ChangeMaskWindow")) << "closed at the end of the fade";
}

TEST_F(OtherWindowsTest, ATipClosesByItselfOrSoonerWithItsButton) {
    auto* tip = QuibMsgTipWindow::Instance();
    tip->ShowNoAdTip();
    EXPECT_EQ(tip->txtTitle->text, "No Ad Ready!");
    game->engine().RunSeconds(1.45);
    EXPECT_FALSE(tip->Closing());
    game->engine().RunSeconds(0.1);
    EXPECT_TRUE(tip->Closing()) << "closing from 1.5 s";
    // Adds up to 1.45 + 0.1 + 0.43 = 1.98 s since the tip opened; the next step takes it to 2.08
    // s, past the end.
    game->engine().RunSeconds(0.43);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "still up a frame before 2.0 s";
    game->engine().RunSeconds(0.1);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow")) << "closed at 2.0 s";

    // The first tip is gone by now, so this is a new opening with its full time. At 0.2 s it is
    // far from closing by itself, so only the click can explain Closing() a frame later.
    tip->ShowTip("No Target");
    game->engine().RunSeconds(0.2);
    tip->btnClose->Click();
    game->engine().Step();
    EXPECT_TRUE(tip->Closing()) << "the close button starts the closing on the next frame";
}

// The second call comes at 1.0 s and asks for 3 s. Counted from the first opening, closing starts
// at 3.0 s: not yet at 2.9, under way at 3.1, gone by 3.7. Counting from the second call would
// move it to 4.0 s and fail the check at 3.1.
TEST_F(OtherWindowsTest, ALongerLineForATipAlreadyUpKeepsItUpForTheLongerTime) {
    auto* tip = QuibMsgTipWindow::Instance();
    tip->ShowTip("No Target");
    game->engine().RunSeconds(1.0);
    tip->ShowTip("No winning move is left: try Undo", {}, 3.0f);  // 3 s from the first opening
    game->engine().RunSeconds(1.9);
    EXPECT_FALSE(tip->Closing()) << "2.9 s after it opened";
    game->engine().RunSeconds(0.2);
    EXPECT_TRUE(tip->Closing());
    game->engine().RunSeconds(0.6);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("QuibMsgTipWindow"));
}

TEST_F(OtherWindowsTest, GuideButtonsAndTheirMessages) {
    auto* guide = GuideWindow::Instance();
    // Level 1 opens its tap guide at boot; close it so the next guide is a fresh opening.
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GuideWindow"));
    guide->CloseWindow();
    game->engine().RunSeconds(0.5);
    // Listening starts only after the boot guide has closed, so its messages stay out of the list.
    // The results of Listen are declared after h and therefore destroyed before it.
    Heard h;
    auto heardOnAnimGuideFinish = Send::Listen(SendType::OnAnimGuideFinish, &h, &Heard::Finish);
    auto heardHideGuideAnim = Send::Listen(SendType::HideGuideAnim, &h, &Heard::Hide);
    auto heardShowGuideAnim = Send::Listen(SendType::ShowGuideAnim, &h, &Heard::Show);
    guide->SetData(GuideAnimType::Balloon);
    EXPECT_EQ(guide->txtTitle->text, "SPRING BOOSTER");
    EXPECT_TRUE(guide->btnClaim->gameObject().activeSelf());
    EXPECT_FALSE(guide->btnGuide->gameObject().activeSelf());
    // The reward is measured as a difference, so the test doesn't depend on how many boosters the
    // level starts with.
    int before = LevelMgr::Instance().GetCurWorldInfo()->btnDic[PropType::Spring]->PropNum();
    guide->btnClaim->Click();
    game->engine().RunSeconds(0.3);
    EXPECT_EQ(LevelMgr::Instance().GetCurWorldInfo()->btnDic[PropType::Spring]->PropNum(), before + 1);
    EXPECT_EQ(h.got, (std::vector<std::string>{"ShowGuideAnim", "OnAnimGuideFinish", "HideGuideAnim"}));

    // Emptied so that the second guide's messages are compared alone. This type shows btnGuide in
    // place of btnClaim.
    h.got.clear();
    guide->SetData(GuideAnimType::AnimalClick);
    EXPECT_FALSE(guide->btnClaim->gameObject().activeSelf());
    EXPECT_TRUE(guide->btnGuide->gameObject().activeSelf());
    guide->btnClose->Click();
    game->engine().RunSeconds(0.3);
    EXPECT_EQ(h.got, (std::vector<std::string>{"ShowGuideAnim", "HideGuideAnim"})) << "closing records no guide";
}

// A booster's guide offers only its claim: no close button to lose the free booster by, and the
// back key claims it too.
struct BoosterGuide {
    GuideAnimType type;
    // The stock the claim raises by one. It is given separately because the two enums don't always
    // share a name: the Balloon guide gives Spring.
    PropType gives;
};

class BoosterGuideTest : public OtherWindowsTest, public ::testing::WithParamInterface<BoosterGuide> {};

TEST_P(BoosterGuideTest, OffersOnlyTheClaimAndTheBackKeyClaims) {
    auto* guide = GuideWindow::Instance();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GuideWindow"));  // level 1's tap guide
    // Closes the boot guide by its own button before anything listens, so that its messages can't
    // be taken for the booster's.
    guide->btnGuide->Click();
    game->engine().RunSeconds(0.5);
    Heard h;
    // Only the finish message is listened for, so the list at the end holds exactly one entry,
    // without the show and hide messages.
    auto heardOnAnimGuideFinish = Send::Listen(SendType::OnAnimGuideFinish, &h, &Heard::Finish);
    guide->SetData(GetParam().type);
    game->engine().RunSeconds(0.5);
    EXPECT_TRUE(guide->btnClaim->gameObject().activeInHierarchy());
    EXPECT_FALSE(guide->btnClose->gameObject().activeInHierarchy()) << "nothing but the claim";
    EXPECT_FALSE(guide->btnGuide->gameObject().activeInHierarchy());
    auto& stock = *LevelMgr::Instance().GetCurWorldInfo()->btnDic[GetParam().gives];
    const int before = stock.PropNum();
    EXPECT_TRUE(KeyRouter::Back());
    game->engine().RunSeconds(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("GuideWindow"));
    EXPECT_EQ(stock.PropNum(), before + 1) << "the back key claims the booster";
    EXPECT_EQ(h.got, (std::vector<std::string>{"OnAnimGuideFinish"}));
}

// The last argument names each case after the booster it gives, so the Balloon case ends in
// "/Spring". GoogleTest needs these names to be unique: a second guide giving the same booster
// would need another naming.
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterGuideTest,
                         ::testing::Values(BoosterGuide{GuideAnimType::Magnet, PropType::Magnet},
                                           BoosterGuide{GuideAnimType::Recover, PropType::Recover},
                                           BoosterGuide{GuideAnimType::Switch, PropType::Switch},
                                           BoosterGuide{GuideAnimType::Balloon, PropType::Spring}),
                         [](const auto& info) { return enums::ToString(info.param.gives); });

TEST_F(OtherWindowsTest, LeavingTheLevelFromTheMenuGoesHome) {
    LevelMgr::Instance().SetLevel(5);  // the first three levels have no home to go to
    auto* menu = SettingWindow::Instance();
    WindowMgr::Instance().OpenWindow("SettingWindow");
    // Makes sure the game is in the level beforehand, so the Scene found at the end comes from the
    // exit button.
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Level);
    menu->btnExit->Click();
    game->engine().RunSeconds(1.0);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
    EXPECT_EQ(LevelMgr::Instance().sceneType, SceneType::Scene);
}

}  // namespace
