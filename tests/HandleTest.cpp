// Handles: a reference to one tenure of an object, empty once the object is destroyed or back in its
// pool, including the handles to its parts and the tweens running on it.
#include <gtest/gtest.h>

#include "Frame/ObjectPool.h"
#include "Probe.h"
#include "TestSupport.h"
#include "engine/Text.h"

namespace {

// Puts handles on a pooled box, on a text of its child and on its transform, starts a tween on the
// box, then ends the tenure and checks that all of them let go. The four endings are rows of a
// table run by one loop over the same world and pool, so each pass begins by taking a box. The
// second test needs neither: it covers a handle to nothing and one to a plain heap object.
class HandleTest : public PoolFixture {};

// Ways an object's tenure ends, each with what the holder of a handle must see afterwards.
struct Ending {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and get the world and
    // the object passed in.
    void (*end)(engine::World& world, engine::GameObject* o);
};
const Ending kEndings[] = {
    {"Destroyed", [](engine::World& w, engine::GameObject* o) { w.Destroy(o); }},
    {"DestroyedAndFreed",
     [](engine::World& w, engine::GameObject* o) {
         w.Destroy(o);
         w.FreeDestroyed();
     }},
    {"BackInThePool", [](engine::World&, engine::GameObject* o) { ObjectPool::Instance().Recycle(o, true); }},
    {"BackInThePoolAndHandedOutAgain",
     [](engine::World&, engine::GameObject* o) {
         ObjectPool::Instance().Recycle(o, true);
         // A failed assertion leaves only this lambda, and the caller's checks still run.
         ASSERT_EQ(ObjectPool::Instance().Get("Test", "Box", true), o) << "the pool hands out the same object";
     }},
};

TEST_F(HandleTest, EveryEndOfTenureEmptiesTheHandlesToTheObjectItsPartsAndItsTweens) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        engine::GameObject* box = ObjectPool::Instance().Get("Test", "Box", true);
        ASSERT_TRUE(box);
        auto* part = eng->world().CreateObject("Part", box);
        auto* text = part->AddComponent<engine::Text>();
        engine::Handle<engine::GameObject> self(box);
        engine::Handle<engine::Text> label(text);
        engine::TransformHandle where(&box->transform());
        ASSERT_EQ(self.get(), box);
        ASSERT_EQ(label.get(), text);
        ASSERT_EQ(where.get(), &box->transform());
        EXPECT_TRUE(self == box);

        bool completed = false;
        engine::TweenOptions o;
        o.onComplete = [&] { completed = true; };
        // At 60 frames a second the half second is 30 frames: two leave the tween running, and the
        // 60 after the ending would have completed it.
        auto tween = eng->tweens().Scale(box, glm::vec3(2.0f), 0.5, o);
        eng->RunFrames(2);
        ASSERT_TRUE(eng->tweens().IsActive(tween));

        e.end(eng->world(), box);
        EXPECT_FALSE(self) << "the object";
        EXPECT_FALSE(label) << "a component of a child";
        EXPECT_FALSE(where) << "its transform";
        // After the row that frees it, box is only an address: compare it, never dereference it.
        EXPECT_FALSE(self == box) << "a stale handle equals no object, not even the same one reused";
        EXPECT_TRUE(self == nullptr);
        eng->RunFrames(60);
        EXPECT_FALSE(eng->tweens().IsActive(tween));
        EXPECT_FALSE(completed) << "a tween on a finished tenure ends without its completion";

        engine::Handle<engine::GameObject> fresh(ObjectPool::Instance().Get("Test", "Box", true));
        EXPECT_TRUE(fresh) << "a handle taken in the new tenure resolves";
        EXPECT_FALSE(fresh == self);
    }
}

TEST_F(HandleTest, AnEmptyHandleAndOneToALiveObjectOfTheGame) {
    engine::Handle<engine::GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none == nullptr);

    struct Item : engine::Object {};
    auto item = std::make_unique<Item>();
    engine::Handle<Item> h(item.get());
    EXPECT_EQ(h.get(), item.get()) << "alive and in its first tenure";
    // Ends the tenure without freeing, so h must turn empty while the address stays valid.
    item->NewGeneration();
    EXPECT_FALSE(h) << "a new tenure";
    engine::Handle<Item> again(item.get());
    EXPECT_TRUE(again);
    item.reset();
    EXPECT_FALSE(again) << "freed";
}

}  // namespace
