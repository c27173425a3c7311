// A game booted after another in the same process: nothing of the first one's service layer is
// called into by the second (the consent and tracking events are the process's, the bundle that
// listened to them is not).
#include <gtest/gtest.h>

#include "Boot/PlaySession.h"
#include "UI/WindowMgr.h"

TEST(SessionLifetime, ASecondBootInTheSameProcessStartsItsLevel) {
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot);
        PlayOptions o;
        o.fresh = true;
        o.skipGuides = true;
        o.level = 8;
        std::string error;
        auto s = PlaySession::Boot(o, error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(s->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
        s->Settle(5);  // the consent answer arrives in these frames
        EXPECT_TRUE(WindowMgr::Instance().IsOpen("BattleWindow"));
    }
}
