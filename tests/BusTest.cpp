// The message bus: registration, ordering, copies during sends, nesting and failures.
#include <gtest/gtest.h>

#include "Frame/Send.h"
#include "TestSupport.h"

namespace {

struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> during;
    void OnMsg(const Payload&) {
        journal->push_back(name);
        if (during) during();
    }
    void OnOther(const Payload&) { journal->push_back(name + ".other"); }
};

class BusTest : public ::testing::Test {
protected:
    void TearDown() override { Send::Instance().broadcastTable.clear(); }
    std::vector<std::string> journal;
};

TEST_F(BusTest, SameObjectAndMethodRegisterOnceAndOneUnregisterRemovesIt) {
    Listener a{"a", &journal, {}};
    Send::RegisterMsg(SendType::GoldChange, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::GoldChange, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::GoldChange, {&a, &Listener::OnOther});  // another method is another callback
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other"}));
    Send::UnregisterMsg(SendType::GoldChange, {&a, &Listener::OnMsg});
    journal.clear();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.other"}));
}

TEST_F(BusTest, UnregisteringWhatIsNotThereDoesNothing) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    Send::UnregisterMsg(SendType::OnGameFail, {&a, &Listener::OnMsg});  // kind with no list
    Send::RegisterMsg(SendType::OnGameFail, {&a, &Listener::OnMsg});
    Send::UnregisterMsg(SendType::OnGameFail, {&b, &Listener::OnMsg});  // never registered
    Send::SendMsg(SendType::OnGameFail);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    Send::SendMsg(SendType::OnSceneChange);  // nobody ever registered: nothing happens
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(BusTest, ASendCallsTheListAsItWasWhenTheSendBegan) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}}, c{"c", &journal, {}};
    a.during = [&] {
        Send::UnregisterMsg(SendType::OnGameStart, {&b, &Listener::OnMsg});
        Send::RegisterMsg(SendType::OnGameStart, {&c, &Listener::OnMsg});
    };
    Send::RegisterMsg(SendType::OnGameStart, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnGameStart, {&b, &Listener::OnMsg});
    Send::SendMsg(SendType::OnGameStart);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"})) << "b is still called, c not yet";
    journal.clear();
    a.during = nullptr;
    Send::SendMsg(SendType::OnGameStart);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(BusTest, NestedSendsRunToCompletionInsideTheOuterOne) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}}, x{"x", &journal, {}}, y{"y", &journal, {}};
    a.during = [] { Send::SendMsg(SendType::OnHeartChange); };
    Send::RegisterMsg(SendType::OnLevelChange, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnLevelChange, {&b, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnHeartChange, {&x, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnHeartChange, {&y, &Listener::OnMsg});
    Send::SendMsg(SendType::OnLevelChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "x", "y", "b"}));
}

TEST_F(BusTest, AFailingHandlerEndsTheSendAndTheFailureReachesTheSender) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    a.during = [] { throw std::runtime_error("handler failed"); };
    Send::RegisterMsg(SendType::OnAnimalEat, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnAnimalEat, {&b, &Listener::OnMsg});
    EXPECT_THROW(Send::SendMsg(SendType::OnAnimalEat), std::runtime_error);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(BusTest, PayloadIsPassedInOrderAndReadByPositionAndType) {
    engine::ScopedLogCapture log;
    double gotDelta = 0, gotGold = 0;
    int wrong = 7;
    BroadcastCallBack cb(this, "gold", [&](const Payload& p) {
        gotDelta = Arg<double>(p, 0, "test");
        gotGold = Arg<double>(p, 1, "test");
        wrong = Arg<int>(p, 1, "test", -1);
        Arg<int>(p, 5, "test");
    });
    Send::RegisterMsg(SendType::GoldChange, cb);
    Send::SendMsg(SendType::GoldChange, 5.0, 105.0);
    EXPECT_EQ(gotDelta, 5.0);
    EXPECT_EQ(gotGold, 105.0);
    EXPECT_EQ(wrong, -1);
    EXPECT_TRUE(log.Contains("test: message value 1 has type"));
    EXPECT_TRUE(log.Contains("test: message value 5 is missing (2 given)"));
}

TEST(SendTypeNames, ValuesOneToFiftyFiveEachHaveTheirName) {
    EXPECT_EQ(EnumInfo<SendType>::entries.size(), 55u);
    for (int v = 1; v <= 55; ++v) EXPECT_FALSE(enums::NameOf(static_cast<SendType>(v)).empty()) << v;
    EXPECT_EQ(enums::NameOf(SendType::OnAnimalEat), "OnAnimalEat");
    EXPECT_EQ(static_cast<int>(SendType::OnLevelChange), 32);
}

}  // namespace
