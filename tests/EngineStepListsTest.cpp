// What the frame loop's own lists must keep true: routine hosts stepped in scene order, references
// that stay empty when an instance's place is given to a new one, activity that follows parents, and
// an animator that plays the clip it was told even when the clip arrives later.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Probe.h"
#include "TestSupport.h"
#include "engine/Animator.h"
#include "engine/Routine.h"

using engine::Engine;
using engine::GameObject;

namespace {

class StepListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::RegisterOnce();
        Journal::Clear();
        eng = std::make_unique<Engine>();
    }
    engine::World& world() { return eng->world(); }
    std::unique_ptr<Engine> eng;
};

engine::Routine Tick(std::string tag) {
    for (;;) {
        co_await engine::NextFrame{};
        Journal::Add(tag);
    }
}

TEST_F(StepListsTest, RoutineHostsStepInSceneOrderWhicheverStartedFirst) {
    auto* a = world().CreateObject("A");
    auto* a1 = world().CreateObject("A1", a);
    auto* a2 = world().CreateObject("A2", a);
    auto* a21 = world().CreateObject("A21", a2);
    auto* b = world().CreateObject("B");
    auto* onB = b->AddComponent<engine::RoutineHost>();
    auto* onA21 = a21->AddComponent<engine::RoutineHost>();
    auto* onA2 = a2->AddComponent<engine::RoutineHost>();
    auto* onA1 = a1->AddComponent<engine::RoutineHost>();
    auto* onA = a->AddComponent<engine::RoutineHost>();
    // Started from the last in the scene to the first.
    onB->StartRoutine(Tick("B"));
    onA21->StartRoutine(Tick("A21"));
    onA2->StartRoutine(Tick("A2"));
    onA1->StartRoutine(Tick("A1"));
    onA->StartRoutine(Tick("A"));
    eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A", "A1", "A2", "A21", "B"}));

    // A host under an inactive object waits; its routine goes on once the object is active again.
    Journal::Clear();
    a2->SetActive(false);
    b->SetSiblingIndex(0);
    eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"B", "A", "A1"}));
    Journal::Clear();
    a2->SetActive(true);
    eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"B", "A", "A1", "A2", "A21"}));

    // A destroyed host is gone from the step, and the others go on.
    Journal::Clear();
    world().Destroy(a1);
    eng->Step();
    eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"B", "A", "A2", "A21", "B", "A", "A2", "A21"}));
}

TEST_F(StepListsTest, ReferencesToAFreedInstanceStayEmptyWhenItsPlaceIsGivenAgain) {
    auto* gone = world().CreateObject("Gone");
    engine::Handle<GameObject> handle(gone);
    auto* probe = gone->AddComponent<Probe>();
    engine::Handle<Probe> probeHandle(probe);
    world().Destroy(gone);
    eng->Step();
    // New instances take the freed places; none of them is what the old references named.
    std::vector<GameObject*> made;
    for (int i = 0; i < 8; ++i) made.push_back(world().CreateObject("New"));
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(probeHandle.get(), nullptr);
    for (auto* m : made) {
        engine::Handle<GameObject> h(m);
        EXPECT_EQ(h.get(), m);
        EXPECT_NE(h, handle);
    }
    // A new tenure empties the handles taken before it; one taken after names the object.
    engine::Handle<GameObject> first(made[0]);
    made[0]->EndTenure();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(engine::Handle<GameObject>(made[0]).get(), made[0]);
}

TEST_F(StepListsTest, ActivityFollowsNewParentsAndFarAncestors) {
    auto* top = world().CreateObject("Top");
    auto* mid = world().CreateObject("Mid", top);
    auto* leaf = world().CreateObject("Leaf", mid);
    auto* other = world().CreateObject("Other");
    leaf->AddComponent<Probe>()->tag = "leaf";  // woken before the tag is set: "probe.Awake"
    eng->Step();
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(world().CreateObject("Born", mid)->activeInHierarchy()) << "made under an inactive parent";
    leaf->SetParent(other);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moved under an active root";
    eng->Step();
    leaf->SetParent(mid);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "moved back under the inactive tree";
    eng->Step();
    top->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "leaf.Start", "leaf.Update",
                                                          "leaf.OnDisable", "leaf.OnEnable", "leaf.Update",
                                                          "leaf.OnDisable", "leaf.OnEnable", "leaf.Update"}));
}

// A behaviour that cannot start yet waits through frames where nothing changes; each way it may
// become able to start (its object shown, its parent shown, a move under an active parent, itself
// enabled) lets it start on the next frame.
struct WaitCase {
    const char* name;
    std::function<void(GameObject& holder, GameObject& parent, GameObject& elsewhere, Probe& probe)> hold, release;
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitingStart : public StepListsTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingStart, StartsOnTheFrameAfterItMayAndNotBefore) {
    const WaitCase& c = GetParam();
    auto* parent = world().CreateObject("Parent");
    auto* holder = world().CreateObject("Holder", parent);
    auto* elsewhere = world().CreateObject("Elsewhere");
    auto* probe = holder->AddComponent<Probe>();
    probe->tag = "p";
    c.hold(*holder, *parent, *elsewhere, *probe);
    for (int i = 0; i < 5; ++i) eng->Step();
    auto count = [](const char* line) {
        auto& l = Journal::lines();
        return std::count(l.begin(), l.end(), std::string(line));
    };
    EXPECT_EQ(count("p.Start"), 0) << c.name;
    c.release(*holder, *parent, *elsewhere, *probe);
    eng->Step();
    EXPECT_EQ(count("p.Start"), 1) << c.name;
    EXPECT_EQ(count("p.Update"), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaitingStart,
    ::testing::Values(
        WaitCase{"shown", [](GameObject& h, GameObject&, GameObject&, Probe&) { h.SetActive(false); },
                 [](GameObject& h, GameObject&, GameObject&, Probe&) { h.SetActive(true); }},
        WaitCase{"parent shown", [](GameObject&, GameObject& p, GameObject&, Probe&) { p.SetActive(false); },
                 [](GameObject&, GameObject& p, GameObject&, Probe&) { p.SetActive(true); }},
        WaitCase{"moved out", [](GameObject&, GameObject& p, GameObject&, Probe&) { p.SetActive(false); },
                 [](GameObject& h, GameObject&, GameObject& e, Probe&) { h.SetParent(&e); }},
        WaitCase{"enabled", [](GameObject&, GameObject&, GameObject&, Probe& b) { b.SetEnabled(false); },
                 [](GameObject&, GameObject&, GameObject&, Probe& b) { b.SetEnabled(true); }}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Destroys its victim in its Update and, in the same call, adds a probe to its own object.
class Spoiler : public engine::Behaviour {
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (!victim) return;
        gameObject().world().Destroy(victim);
        victim = nullptr;
        gameObject().AddComponent<Probe>();
    }
};

TEST_F(StepListsTest, ABehaviourDestroyedOrAddedDuringTheUpdatesIsLeftForTheFrame) {
    auto* first = world().CreateObject("First");
    auto* spoiler = first->AddComponent<Spoiler>();
    auto* doomed = world().CreateObject("Doomed");
    doomed->AddComponent<Probe>()->tag = "doomed";
    eng->Step();  // both start and update once
    Journal::Clear();
    spoiler->victim = doomed;
    eng->Step();
    eng->Step();
    // The doomed probe gets no Update after its object is destroyed; the new one starts next frame.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"doomed.OnDisable", "probe.Awake", "probe.OnEnable",
                                                          "doomed.OnDestroy", "probe.Start", "probe.Update"}));
}

// Writes the animation events it receives.
class EventSink : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;
    bool OnMessage(const std::string& method) override {
        Journal::Add(method);
        if (method == "Switch" && animator) animator->Play("Other");
        return true;
    }
};

TEST_F(StepListsTest, AnAnimatorPlaysAClipAddedAfterItWasAskedForAndStopsAtAnEventThatSwitches) {
    auto* o = world().CreateObject("Animated");
    auto* anim = o->AddComponent<engine::Animator>();
    o->AddComponent<EventSink>()->animator = anim;
    anim->Play("Late");  // no such clip yet: logged, nothing plays
    eng->Step();
    EXPECT_TRUE(Journal::lines().empty());
    anim->AddClip({"Late", 0.05, false, {{0.02, "Early"}, {0.04, "Switch"}, {0.045, "NeverAfterSwitch"}}});
    anim->AddClip({"Other", 1.0, true, {{0.0, "OtherBegins"}}});
    for (int i = 0; i < 4; ++i) eng->Step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"Early", "Switch", "OtherBegins"}));
    EXPECT_EQ(anim->CurrentClip(), "Other");
}

}  // namespace

namespace {

// Once, in its Update, turns another behaviour on or off, by its flag or by its object.
class Switcher : public engine::Behaviour {
public:
    std::function<void()> once;
    void Update() override {
        if (!once) return;
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

// A frame's Updates take in what an earlier Update of the same frame turned on or off: a behaviour
// later in the order is called (or left out) in that frame, one earlier from the next frame on.
struct MidFrameSwitch {
    const char* name;
    bool targetFirst;  // the probe comes before the switcher in the order
    bool startOn;
    bool byObject;  // the switch turns the probe's object on or off, else the probe's flag
    int updatesInFrame, updatesNextFrame;
};

class MidFrameSwitches : public StepListsTest, public ::testing::WithParamInterface<MidFrameSwitch> {};

TEST_P(MidFrameSwitches, TakeEffectInTheSameFrameOnlyFurtherOn) {
    const MidFrameSwitch& c = GetParam();
    GameObject* probeObject = nullptr;
    Probe* probe = nullptr;
    auto addProbe = [&] {
        probeObject = world().CreateObject("Target");
        probe = probeObject->AddComponent<Probe>();
    };
    if (c.targetFirst) addProbe();
    auto* switcher = world().CreateObject("Switch")->AddComponent<Switcher>();
    if (!c.targetFirst) addProbe();
    // A third behaviour past both, so the walk goes on after the switch.
    world().CreateObject("Tail")->AddComponent<Probe>()->tag = "tail";
    auto set = [&](bool on) {
        if (c.byObject)
            probeObject->SetActive(on);
        else
            probe->SetEnabled(on);
    };
    eng->Step();  // everything starts and updates once
    set(c.startOn);
    eng->Step();
    const int before = probe->updates;
    switcher->once = [&] { set(!c.startOn); };
    eng->Step();
    EXPECT_EQ(probe->updates - before, c.updatesInFrame) << "in the frame of the switch";
    eng->Step();
    EXPECT_EQ(probe->updates - before, c.updatesInFrame + c.updatesNextFrame) << "in the frame after it";
}

INSTANTIATE_TEST_SUITE_P(
    Walk, MidFrameSwitches,
    ::testing::Values(MidFrameSwitch{"LaterEnabled", false, false, false, 1, 1},
                      MidFrameSwitch{"LaterDisabled", false, true, false, 0, 0},
                      MidFrameSwitch{"LaterObjectShown", false, false, true, 1, 1},
                      MidFrameSwitch{"LaterObjectHidden", false, true, true, 0, 0},
                      MidFrameSwitch{"EarlierEnabled", true, false, false, 0, 1},
                      MidFrameSwitch{"EarlierDisabled", true, true, false, 1, 0},
                      MidFrameSwitch{"EarlierObjectShown", true, false, true, 0, 1}),
    [](const ::testing::TestParamInfo<MidFrameSwitch>& info) { return std::string(info.param.name); });

}  // namespace
