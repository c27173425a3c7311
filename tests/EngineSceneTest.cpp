// Scene objects, transforms, components, deferred destruction, templates and scene loading.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Probe.h"
#include "TestSupport.h"
#include "engine/Template.h"
#include "engine/UI.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Compares each component with an absolute tolerance, because rotations and scales leave rounding
// errors that an exact comparison would fail on.
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Gives each test its own engine over the test content, so objects made in one test are not in the
// next one's world. The journal that Probe writes to is shared by the whole process and has to be
// emptied here, or lines of an earlier test would break the exact comparisons.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::RegisterOnce();
        Journal::Clear();
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<Engine>(std::move(o));
    }
    engine::World& world() { return eng->world(); }
    std::unique_ptr<Engine> eng;
};

TEST_F(SceneTest, FindsDescendantsBySlashPath) {
    auto* root = world().CreateObject("Root");
    auto* bg = world().CreateObject("BG", root);
    auto* close = world().CreateObject("btnClose", bg);
    // Find on an object starts below that object, while Find on the world starts with the name of
    // a root.
    EXPECT_EQ(root->Find("BG/btnClose"), close);
    EXPECT_EQ(world().Find("Root/BG/btnClose"), close);
    EXPECT_EQ(world().Find("Root"), root);
    EXPECT_EQ(root->Find("BG/missing"), nullptr);
    EXPECT_EQ(root->Find("btnClose"), nullptr) << "a path names direct children at each step";
    EXPECT_EQ(close->Path(), "Root/BG/btnClose");
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParents) {
    auto* a = world().CreateObject("A");
    auto* b = world().CreateObject("B", a);
    // Switching off the parent leaves the child's own flag set, which is why the child is active
    // again as soon as the parent is.
    a->SetActive(false);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(SceneTest, BehaviourLifecycleOrder) {
    auto* o = world().CreateObject("O");
    // The object is active, so Awake and OnEnable run inside AddComponent. Start waits for the
    // first Step and comes just before the first Update.
    auto* p = o->AddComponent<Probe>();
    p->tag = "p";  // Awake already ran under the default tag
    eng->Step();
    eng->Step();
    // The Step taken while the object is inactive adds no Update. The last Step adds none either,
    // because the object is already destroyed by then; it only brings OnDisable and OnDestroy.
    o->SetActive(false);
    eng->Step();
    o->SetActive(true);
    world().Destroy(o);
    eng->Step();
    std::vector<std::string> want = {"probe.Awake", "probe.OnEnable", "p.Start",  "p.Update", "p.Update",
                                     "p.OnDisable", "p.OnEnable",     "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(Journal::lines(), want);
}

TEST_F(SceneTest, InactiveObjectWakesWhenFirstActivated) {
    auto* o = world().CreateObject("O");
    // Must come before AddComponent, which would wake the probe at once on an active object. Start
    // is not in the journal because no Step is taken.
    o->SetActive(false);
    o->AddComponent<Probe>();
    EXPECT_TRUE(Journal::lines().empty());
    o->SetActive(true);
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(SceneTest, DestroyedObjectReadsAsEmptyAtOnceAndIsFreedAtFrameEnd) {
    auto* o = world().CreateObject("O");
    auto* child = world().CreateObject("C", o);
    auto* p = child->AddComponent<Probe>();
    // Destroying the root empties handles to its child and to the child's component too. Raw
    // pointers do not change, so code that keeps a reference past a Destroy needs a handle.
    engine::Handle<GameObject> ref(o), childRef(child);
    engine::Handle<Probe> probeRef(p);
    world().Destroy(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world().Find("O"), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Probe>(), nullptr);
    // Memory and OnDestroy wait for the end of the frame; until then only lookups and handles
    // treat the objects as gone.
    eng->Step();
    EXPECT_EQ(world().ObjectCount(), 0u);
    EXPECT_EQ(Journal::lines().back(), "probe.OnDestroy");
}

// A behaviour that destroys its object and makes a new one during its update.
class Churner : public engine::Behaviour {
public:
    // The counter belongs to the test and is handed on to each successor, so it must outlive the
    // whole chain.
    int* made;
    explicit Churner(int* m) : made(m) {}
    // Destroy is deferred, so this object stays valid until the function returns even though it
    // has asked for its own removal.
    void Update() override {
        auto& w = gameObject().world();
        auto* next = w.CreateObject("next");
        next->AddComponent<Churner>(made);
        ++*made;
        w.Destroy(&gameObject());
    }
};

TEST_F(SceneTest, ChangingTheTreeDuringUpdateIsSafe) {
    int made = 0;
    world().CreateObject("first")->AddComponent<Churner>(&made);
    for (int i = 0; i < 5; ++i) eng->Step();
    // Each frame the one live churner replaces itself; new ones start in the next frame.
    EXPECT_EQ(made, 5);
    // The replaced objects are freed at each frame end, leaving just the latest successor. Had new
    // ones been updated in the frame that made them, the count above would pass 5.
    EXPECT_EQ(world().ObjectCount(), 1u);
}

TEST_F(SceneTest, SetParentKeepsWorldPlacement) {
    auto* parent = world().CreateObject("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* o = world().CreateObject("O");
    o->transform().SetLocalPosition({10, 0, 2});
    // The offset from the parent is (0, 0, 2). Undoing the parent's turn makes it (-2, 0, 0), and
    // its scale of 2 halves that to (-1, 0, 0). The local scale is halved as well, so the size in
    // the world stays 1.
    o->SetParent(parent, true);
    EXPECT_TRUE(Near(o->transform().position(), {10, 0, 2}));
    EXPECT_TRUE(Near(o->transform().lossyScale(), {1, 1, 1}));
    // Rotating (0, 90, 0) turns +z into +x.
    EXPECT_TRUE(Near(o->transform().localPosition(), {-1, 0, 0}));
    auto* q = world().CreateObject("Q");
    q->transform().SetLocalPosition({1, 0, 0});
    // Without keeping the placement, the local (1, 0, 0) stands and is read in the parent's space:
    // scaled to (2, 0, 0), turned to (0, 0, -2), then moved by (10, 0, 0).
    q->SetParent(parent, false);
    EXPECT_TRUE(Near(q->transform().position(), {10, 0, -2}));
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
    // The forward direction is compared instead of the angles, since different angles can mean one
    // rotation: (0, 180, 0) and (180, 0, 180) are the same. At a pitch of -90, yaw and roll also
    // turn about one axis and cannot be told apart.
    struct Case { glm::vec3 euler; glm::vec3 forward; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {0, 0, -1}},  // faces the player
        {{0, 90, 0}, {1, 0, 0}},
        {{-90, 0, 0}, {0, 1, 0}},
    };
    for (auto& c : cases) {
        auto* o = world().CreateObject("O");
        o->transform().SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(Near(o->transform().forward(), c.forward)) << c.euler.x << "," << c.euler.y;
        auto back = engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(c.euler));
        auto* o2 = world().CreateObject("O2");
        o2->transform().SetLocalEulerAngles(back);
        EXPECT_TRUE(Near(o2->transform().forward(), c.forward));
    }
}

TEST_F(SceneTest, TemplateInstantiatesADeepCopyAndWakesAfterBuilding) {
    auto t = eng->resources().LoadTemplate("Prefab/Test/Box");
    ASSERT_TRUE(t);
    auto* a = t->Instantiate(world(), nullptr);
    auto* b = t->Instantiate(world(), nullptr);
    EXPECT_EQ(a->name(), "Box(Clone)");
    EXPECT_NE(a, b);
    ASSERT_NE(a->Find("Lid"), nullptr);
    // The lid's local position is (0, 1, 0), as the other copy shows below, so this world position
    // also includes the placement of the root.
    EXPECT_TRUE(Near(a->Find("Lid")->transform().position(), {1, 3, 3}));
    EXPECT_FALSE(a->Find("Hidden")->activeSelf());
    a->Find("Lid")->transform().SetLocalPosition({5, 5, 5});
    EXPECT_TRUE(Near(b->Find("Lid")->transform().localPosition(), {0, 1, 0})) << "copies share nothing";
    // Awake runs once the whole tree exists, root first; the inactive child has not woken.
    std::vector<std::string> want = {"box.Awake", "lid.Awake", "box.OnEnable", "lid.OnEnable"};
    // The second copy writes to the same journal, so only the first four lines belong to the first
    // one. Every Awake comes before any OnEnable, so an OnEnable can rely on the whole copy being
    // awake.
    std::vector<std::string> first(Journal::lines().begin(), Journal::lines().begin() + 4);
    EXPECT_EQ(first, want);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "hidden.Awake"), 0);
}

TEST_F(SceneTest, BadTemplatesCountAsMissingAndAreLogged) {
    engine::ScopedLogCapture log;
    // A template that cannot be used gives an empty result, just as an absent one does, so callers
    // have one case to check and the log tells the reason.
    EXPECT_FALSE(eng->resources().LoadTemplate("Prefab/Test/NotATemplate"));
    EXPECT_FALSE(eng->resources().LoadTemplate("Prefab/Test/Missing"));
    EXPECT_FALSE(eng->resources().LoadTemplate("Prefab/Test/Broken"));
    EXPECT_TRUE(log.Contains("\"position\" must be an array of 3 numbers"));
    EXPECT_FALSE(eng->resources().LoadTemplate("Prefab/Test/BadJson"));
    EXPECT_TRUE(log.Contains("BadJson.json:3:"));
    // Refused for the path itself, because it climbs with "..", although it ends in the name of a
    // template that loads by its plain path.
    EXPECT_FALSE(eng->resources().LoadTemplate("../content/Prefab/Test/Box"));
    EXPECT_TRUE(log.Contains("resource path refused"));
}

TEST_F(SceneTest, SceneLoadReplacesAllButPersistentRoots) {
    auto* keep = world().CreateObject("Keep");
    world().DontDestroyOnLoad(keep);
    world().CreateObject("Drop");
    ASSERT_TRUE(eng->LoadScene("Two"));
    // Lets a whole frame pass, so the checks hold after deferred destruction has been carried out.
    eng->Step();
    EXPECT_NE(world().Find("Keep"), nullptr);
    EXPECT_EQ(world().Find("Drop"), nullptr);
    EXPECT_NE(world().Find("A"), nullptr);
    EXPECT_NE(world().Find("B"), nullptr);
}

TEST_F(SceneTest, AsyncSceneLoadBuildsAFewRootsPerFrame) {
    auto load = eng->LoadSceneAsync("Big");
    ASSERT_TRUE(load);
    // 20 roots, 8 per step: the first 8 at once.
    EXPECT_FLOAT_EQ(load->progress(), 8.0f / 20.0f);
    eng->Step();
    EXPECT_FLOAT_EQ(load->progress(), 16.0f / 20.0f);
    // The last 4 roots fit in this step. Two steps are enough for three batches because the first
    // was built inside the call.
    eng->Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world().Roots().size(), 20u);
    auto small = eng->LoadSceneAsync("Two");
    EXPECT_TRUE(small->isDone()) << "a scene within one step's budget loads at once";
}

}  // namespace

namespace {

TEST(TemplateBuild, AComponentValueOfTheWrongTypeIsLoggedAndTheObjectStillBuilt) {
    // Needs no content root, as the node is parsed from text in memory.
    engine::Engine eng{engine::EngineOptions{}};
    auto node = nlohmann::json::parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "size": ["wide", 10]}]})");
    engine::ScopedLogCapture log;
    // The last argument names the source in messages: the log line starts with it, followed by the
    // object's name and the component's type.
    engine::GameObject* obj = engine::Template::Build(eng.world(), node, nullptr, "test");
    ASSERT_NE(obj, nullptr);
    // The component stays attached despite the unusable value, so one bad field does not cost the
    // object its component.
    EXPECT_NE(obj->GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_TRUE(log.Contains("test: Panel: RectTransform: a value has the wrong type"));
}

}  // namespace
