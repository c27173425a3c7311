// Plain and scene-object singletons, and the game's routine host.
#include <gtest/gtest.h>

#include "Frame/CoDelegator.h"
#include "Frame/Singleton.h"
#include "TestSupport.h"
#include "engine/Singletons.h"

namespace {

// Checks how single instances come to exist and how they end: plain classes held by a scope,
// components living in the scene, and the shared host that runs coroutines. Small probe types make
// this visible, by counting constructions or by writing their names into one shared list as they
// are destroyed. Each test gets its own engine, but the counter and the list are static and
// outlive it, so tests that read the list clear it first.
class Counted : public Singleton<Counted> {
public:
    static inline int made = 0;
    Counted() { ++made; }
};

class Keeper : public SingletonMonoBehavior<Keeper> {
public:
    static constexpr std::string_view TypeName = "Keeper";
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { eng = std::make_unique<engine::Engine>(); }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(SingletonTest, PlainSingletonIsMadeOnFirstUseOnly) {
    // Holds because no other test here touches Counted.
    EXPECT_EQ(Counted::made, 0);
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::made, 1);
}

TEST_F(SingletonTest, InstanceFindsTheComponentAlreadyInTheScene) {
    auto* holder = eng->world().CreateObject("Holder");
    // Created while an instance is unknown: its own duplicate check finds itself.
    auto* k = holder->AddComponent<Keeper>();
    size_t before = eng->world().ObjectCount();
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(eng->world().ObjectCount(), before);
}

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheType) {
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject().name(), "Keeper");
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(eng->world().ObjectCount(), 1u);
}

TEST_F(SingletonTest, ASecondComponentDestroysItselfAndItsObject) {
    engine::ScopedLogCapture log;
    Keeper* first = Keeper::Instance();
    auto* other = eng->world().CreateObject("Other");
    // The object is expected to be gone when AddComponent returns, with no frame run in between; a
    // handle can still be asked then, a raw pointer could not.
    engine::Handle<engine::GameObject> otherRef(other);
    other->AddComponent<Keeper>();
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(log.Contains("has instance destory Keeper"));
    EXPECT_EQ(Keeper::Instance(), first);
}

TEST_F(SingletonTest, ADestroyedInstanceIsFoundOrMadeAgain) {
    Keeper* first = Keeper::Instance();
    eng->world().Destroy(&first->gameObject());
    eng->Step();
    // From here on first must not be used. Comparing the two addresses would prove nothing, as a
    // new object may reuse the old one's memory.
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(eng->world().Find("Keeper"), &second->gameObject());
}

// Each says when it goes; Early is made first, Bus asks to go last.
std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
}
class Early : public Singleton<Early> {
public:
    ~Early() { Gone().push_back("Early"); }
    int value = 0;
};
class Late : public Singleton<Late> {
public:
    ~Late() { Gone().push_back("Late"); }
};
class Bus : public Singleton<Bus> {
public:
    static constexpr bool kGoesLast = true;
    ~Bus() { Gone().push_back("Bus"); }
};

TEST_F(SingletonTest, AScopeEndsItsInstancesNewestFirstAndTheBusLast) {
    Gone().clear();
    {
        engine::EnteredScope session;
        Bus::Instance();
        Early::Instance().value = 7;
        Late::Instance();
        EXPECT_EQ(session.Count(), 3u);
        EXPECT_EQ(engine::SingletonScope::Default().Count(), 0u);
    }
    EXPECT_EQ(Gone(), (std::vector<std::string>{"Late", "Early", "Bus"}));
    // The next scope starts from nothing, and so does the default one after a reset.
    {
        engine::EnteredScope again;
        // Exists asks without creating; Instance would make the very object being looked for.
        EXPECT_FALSE(Early::Exists());
        EXPECT_EQ(Early::Instance().value, 0);
    }
    Early::Instance().value = 3;
    engine::SingletonScope::Default().Clear();
    EXPECT_EQ(Early::Instance().value, 0);
}

TEST_F(SingletonTest, AnInstanceAskedForWhileTheScopeEndsIsEndedToo) {
    struct Asker : Singleton<Asker> {
        // Late is made while the scope is already emptying, so the scope has to end it too, and it
        // must not land in the default scope.
        ~Asker() { Late::Instance(); }
    };
    Gone().clear();
    {
        engine::EnteredScope session;
        Asker::Instance();
    }
    EXPECT_EQ(Gone(), (std::vector<std::string>{"Late"}));
    EXPECT_EQ(engine::SingletonScope::Default().Count(), 0u);
}

// Counts before it waits and never ends by itself. It holds n by reference, so it must not be
// resumed once the caller's int is gone.
engine::Routine Tick(int& n) {
    for (;;) {
        ++n;
        co_await engine::NextFrame{};
    }
}

TEST_F(SingletonTest, CoDelegatorRunsAndStopsRoutinesForAnyCaller) {
    int a = 0, b = 0, c = 0;
    auto ha = CoDelegator::Coroutine(Tick(a));
    auto rb = Tick(b);
    CoDelegator::Coroutine(rb);
    CoDelegator::Coroutine(Tick(c), "Tick");
    eng->RunFrames(2);
    CoDelegator::StopCoroutineEx(ha);
    CoDelegator::StopCoroutineEx(rb);
    CoDelegator::StopCoroutineEx(std::string("Tick"));
    CoDelegator::StopCoroutineEx(std::string("NotRunning"));
    eng->RunFrames(2);
    // One count at the start and one for each of the first two frames make 3; a routine that was
    // not stopped would have reached 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(CoDelegator::Instance()->gameObject().name(), "CoDelegator");
}

}  // namespace
