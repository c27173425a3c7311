// The message bus: registration, ordering, copies during sends, nesting and failures; subscriptions
// and their lifetimes.
#include <gtest/gtest.h>

#include <memory>

#include "Frame/MessageTable.h"
#include "Frame/Send.h"
#include "TestSupport.h"

namespace {

// Drives the message bus with small listeners that write their names into a shared journal, so the
// order and number of calls can be compared as one list. The first tests register object and
// method pairs by hand through RegisterMsg and UnregisterMsg; the later ones use Owner, whose
// Subscription ends the registration. The bus is one shared instance, so its table is cleared
// after each BusTest test and between the lifetime cases. The closing test checks the message
// kinds' names and numbers.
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
    // The listeners are locals of the test body and are gone by now, while the table may still
    // point at them; clearing it keeps the next test's sends from calling dead objects.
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
    // One call undoes both registrations of OnMsg. Had the second been stored as well, "a" would
    // still turn up in the next send.
    Send::UnregisterMsg(SendType::GoldChange, {&a, &Listener::OnMsg});
    journal.clear();
    Send::SendMsg(SendType::GoldChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.other"}));
}

TEST_F(BusTest, UnregisteringWhatIsNotThereDoesNothing) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}};
    Send::UnregisterMsg(SendType::OnGameFail, {&a, &Listener::OnMsg});  // kind with no list
    Send::RegisterMsg(SendType::OnGameFail, {&a, &Listener::OnMsg});
    // The list exists this time but holds a alone, so the send below still reaches a.
    Send::UnregisterMsg(SendType::OnGameFail, {&b, &Listener::OnMsg});  // never registered
    Send::SendMsg(SendType::OnGameFail);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    Send::SendMsg(SendType::OnSceneChange);  // nobody ever registered: nothing happens
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(BusTest, ASendCallsTheListAsItWasWhenTheSendBegan) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}}, c{"c", &journal, {}};
    // Runs inside a's handler, after a is journaled and before the send gets to b, so both edits
    // fall in the middle of the send.
    a.during = [&] {
        Send::UnregisterMsg(SendType::OnGameStart, {&b, &Listener::OnMsg});
        Send::RegisterMsg(SendType::OnGameStart, {&c, &Listener::OnMsg});
    };
    Send::RegisterMsg(SendType::OnGameStart, {&a, &Listener::OnMsg});
    Send::RegisterMsg(SendType::OnGameStart, {&b, &Listener::OnMsg});
    Send::SendMsg(SendType::OnGameStart);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"})) << "b is still called, c not yet";
    journal.clear();
    // Without its edits a leaves the list alone, and the second send shows just what the first one
    // left behind: b gone, c added at the end.
    a.during = nullptr;
    Send::SendMsg(SendType::OnGameStart);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(BusTest, NestedSendsRunToCompletionInsideTheOuterOne) {
    Listener a{"a", &journal, {}}, b{"b", &journal, {}}, x{"x", &journal, {}}, y{"y", &journal, {}};
    // The inner send is made from a's handler and returns before a does. Both of its listeners are
    // therefore journaled ahead of b, which waits for its turn in the outer send.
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
    // The exception passes through SendMsg to the caller. The journal holds "a" because the name
    // is written before the throw, and b, next in the list, is not reached.
    EXPECT_THROW(Send::SendMsg(SendType::OnAnimalEat), std::runtime_error);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(BusTest, PayloadIsPassedInOrderAndReadByPositionAndType) {
    engine::ScopedLogCapture log;
    double gotDelta = 0, gotGold = 0;
    // Starts at a value that is neither the payload's nor the fallback, so reading -1 afterwards
    // proves that Arg returned the fallback.
    int wrong = 7;
    BroadcastCallBack cb(this, "gold", [&](const Payload& p) {
        gotDelta = Arg<double>(p, 0, "test");
        gotGold = Arg<double>(p, 1, "test");
        // Position 1 holds the double 105.0. Asking for an int does not convert it: the fallback
        // -1 comes back and the mismatch is logged.
        wrong = Arg<int>(p, 1, "test", -1);
        // Two values were sent, so position 5 lies past the end; the call is made for its log line
        // and the result is dropped.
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

// A listener that holds its own subscription, as the game's managers and windows do.
struct Owner {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> during;
    // Declared last and so destroyed first: the registration ends while the name and the callback
    // it uses are still alive.
    Subscription sub;
    void OnMsg(const Payload&) {
        journal->push_back(name);
        if (during) during();
    }
    void OnOther(const Payload&) { journal->push_back(name + ".other"); }
    // The right side runs first, so on a repeated call the new registration is made before the
    // assignment lets go of the old subscription.
    void Listen() { sub = Send::Listen(SendType::GoldChange, this, &Owner::OnMsg); }
    // OnOther stands before OnMsg on purpose: the journal then reads "a.other", "a", which tells
    // the table's order apart from the order of declaration.
    static const std::vector<MessageHandler<Owner>>& Handlers() {
        static const std::vector<MessageHandler<Owner>> h{{SendType::GoldChange, &Owner::OnOther},
                                                          {SendType::GoldChange, &Owner::OnMsg}};
        return h;
    }
};

struct LifetimeCase {
    const char* what;
    // Makes owners, sends (each send ends with "|" in the journal) and lets them go.
    std::function<void(std::vector<std::string>& journal)> run;
    std::vector<std::string> heard;
};

// The bar marks where each send ends. In {"a", "|", "|"} the first send reached a and the second
// reached nobody.
void SendGold(std::vector<std::string>& journal) {
    Send::SendMsg(SendType::GoldChange);
    journal.push_back("|");
}

TEST_F(BusTest, ASubscriptionEndsWithItsOwnerWhateverHappensToIt) {
    using J = std::vector<std::string>;
    const LifetimeCase cases[] = {
        {"the owner is destroyed",
         [](J& j) {
             // The temporary Owner is moved into the heap object, so Listen may be called only
             // afterwards: it registers this, and the temporary's address would be dead by then.
             auto a = std::make_unique<Owner>(Owner{"a", &j, {}, {}});
             Owner b{"b", &j, {}, {}};
             a->Listen();
             b.Listen();
             SendGold(j);
             a.reset();
             SendGold(j);
         },
         {"a", "b", "|", "b", "|"}},
        {"the subscription is moved: the new holder listens, the old one holds nothing",
         [](J& j) {
             Owner a{"a", &j, {}, {}};
             a.Listen();
             // Only the subscription moves. The registration still points at a, which stays where
             // it is, so the next send is journaled as "a".
             Subscription moved = std::move(a.sub);
             EXPECT_FALSE(a.sub.Active());
             EXPECT_TRUE(moved.Active());
             a.sub.Reset();  // the moved-from one ends nothing
             SendGold(j);
             { Subscription last = std::move(moved); }
             SendGold(j);
         },
         {"a", "|", "|"}},
        {"one moved over a listening one ends that one",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}};
             a.Listen();
             b.Listen();
             // Ends a's registration and takes over b's. The handler left on the bus is b's,
             // although its subscription now sits in a, so resetting a.sub below silences b.
             a.sub = std::move(b.sub);
             SendGold(j);
             a.sub.Reset();
             SendGold(j);
         },
         {"b", "|", "|"}},
        {"reset, twice",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}};
             a.Listen();
             b.Listen();
             a.sub.Reset();
             a.sub.Reset();
             EXPECT_FALSE(a.sub.Active());
             SendGold(j);
         },
         {"b", "|"}},
        {"listening again keeps the handler's place",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}};
             a.Listen();
             b.Listen();
             // The journal still reads a before b. If the old registration were dropped before the
             // new one was made, a would go to the back and the send would give b, a.
             a.Listen();
             SendGold(j);
         },
         {"a", "b", "|"}},
        {"the same handler twice is called once and stays until both end",
         [](J& j) {
             Owner a{"a", &j, {}, {}};
             a.Listen();
             // Same object and same method, so the bus keeps one entry with two subscriptions on
             // it. Ending the first leaves a listening; the third send is silent because the
             // second has ended too.
             Subscription second = Send::Listen(SendType::GoldChange, &a, &Owner::OnMsg);
             SendGold(j);
             a.sub.Reset();
             EXPECT_TRUE(second.Active());
             SendGold(j);
             second.Reset();
             SendGold(j);
         },
         {"a", "|", "a", "|", "|"}},
        {"a handler ends another's subscription during a send: that one is not called",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}}, c{"c", &j, {}, {}};
             // Unlike UnregisterMsg during a send, which still lets the removed handler be called
             // that once, ending a subscription takes effect at once: b is missing from the first
             // send already.
             a.during = [&] { b.sub.Reset(); };
             a.Listen();
             b.Listen();
             c.Listen();
             SendGold(j);
             SendGold(j);
         },
         {"a", "c", "|", "a", "c", "|"}},
        {"a handler destroys another owner during a send",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, c{"c", &j, {}, {}};
             auto b = std::make_unique<Owner>(Owner{"b", &j, {}, {}});
             // Destroying b ends its subscription in mid-send. The send has to skip that entry,
             // since calling it would reach a deleted object, and still go on to c.
             a.during = [&] { b.reset(); };
             a.Listen();
             b->Listen();
             c.Listen();
             SendGold(j);
         },
         {"a", "c", "|"}},
        {"a handler ends its own subscription during a send",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}};
             // The subscription ends while its own handler is running. The first send carries on
             // to b, and the second finds b alone.
             a.during = [&] { a.sub.Reset(); };
             a.Listen();
             b.Listen();
             SendGold(j);
             SendGold(j);
         },
         {"a", "b", "|", "b", "|"}},
        {"one that starts listening during a send hears the next one",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}}, c{"c", &j, {}, {}};
             // c joins while the list is being walked, so it misses the first send and comes last
             // in the second, behind a and b.
             a.during = [&] { c.Listen(); };
             a.Listen();
             b.Listen();
             SendGold(j);
             a.during = nullptr;
             SendGold(j);
         },
         {"a", "b", "|", "a", "b", "c", "|"}},
        {"a function handler ends with its subscription",
         [](J& j) {
             Owner a{"a", &j, {}, {}};
             // A lambda is registered with an owner and a name in place of a method. It is added
             // before a listens, hence "f" first in the journal.
             Subscription f = Send::Listen(SendType::GoldChange, &a, "f", [&](const Payload&) { j.push_back("f"); });
             a.Listen();
             SendGold(j);
             f.Reset();
             SendGold(j);
         },
         {"f", "a", "|", "a", "|"}},
        {"a table of handlers is listened to in its order and ends together",
         [](J& j) {
             Owner a{"a", &j, {}, {}};
             // The subscriptions live in the vector, not in a.sub, so clearing the vector ends
             // both handlers while a is still alive.
             std::vector<Subscription> subs = ListenAll(&a, Owner::Handlers());
             SendGold(j);
             subs.clear();
             SendGold(j);
         },
         {"a.other", "a", "|", "|"}},
        {"a subscription that outlives the bus's lists ends without harm",
         [](J& j) {
             Owner a{"a", &j, {}, {}}, b{"b", &j, {}, {}};
             a.Listen();
             // Removes the lists from under a live subscription. It then counts as inactive, its
             // Reset has nothing to end, and b can listen on a newly made list.
             Send::Instance().broadcastTable.clear();
             EXPECT_FALSE(a.sub.Active());
             a.sub.Reset();
             b.Listen();
             SendGold(j);
         },
         {"b", "|"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        // The owners are locals of the case and are destroyed when it returns, so the handler
        // count below shows whether their subscriptions took every registration with them.
        c.run(heard);
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0u) << c.what << ": every owner has gone";
        // Starts the next case from an empty bus even if this one failed and left a handler
        // behind, so one failure does not spill into the cases after it.
        Send::Instance().broadcastTable.clear();
    }
}

TEST(SendTypeNames, ValuesOneToFiftyFiveEachHaveTheirName) {
    EXPECT_EQ(EnumInfo<SendType>::entries.size(), 55u);
    // The size check alone would miss a gap in the numbering; walking the values 1 to 55 finds any
    // that has no name.
    for (int v = 1; v <= 55; ++v) EXPECT_FALSE(enums::NameOf(static_cast<SendType>(v)).empty()) << v;
    EXPECT_EQ(enums::NameOf(SendType::OnAnimalEat), "OnAnimalEat");
    // Pins a number as well as a name, so a renumbering that moves this kind shows up here.
    EXPECT_EQ(static_cast<int>(SendType::OnLevelChange), 32);
}

}  // namespace
