// Content by category and the object pool.
#include <gtest/gtest.h>

#include "Frame/LocalAssetMgr.h"
#include "Frame/ObjectPool.h"
#include "Probe.h"
#include "TestSupport.h"

namespace {

// The pool tests take clones from the pool by folder and name, park them again and check which
// object comes back, where it hangs and what the pool still remembers. The loader tests ask the
// asset manager for content of different categories, present and absent, and compare results and
// log lines. Both sides meet in the pool's first request for a name, which loads the template
// through the asset manager; later requests use the template it kept.
class PoolTest : public PoolFixture {
protected:
    ObjectPool& pool() { return ObjectPool::Instance(); }
};

TEST_F(PoolTest, GetMakesNamedClonesAndReusesTheOneParkedLongestAgo) {
    auto* a = pool().Get("Test", "Box", true);
    auto* b = pool().Get("Test", "Box", true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Box(Clone)");
    EXPECT_EQ(b->name(), "Box(Clone)");
    EXPECT_EQ(a->parent(), &pool().PoolTrans()->gameObject());
    // Parking order decides reuse: a goes in first, so the next request gets a and leaves b
    // parked.
    pool().Recycle(a, true);
    pool().Recycle(b, true);
    EXPECT_FALSE(a->activeSelf());
    auto* again = pool().Get("Test", "Box", true);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(PoolTest, ResetPositionAndParents) {
    auto* holder = eng->world().CreateObject("Holder");
    holder->transform().SetLocalPosition({100, 0, 0});
    auto* box = pool().Get("Test", "Box", &holder->transform(), false);
    EXPECT_EQ(box->parent(), holder);
    // Without a reset the clone keeps the position stored in its template, now relative to the
    // holder.
    EXPECT_EQ(box->transform().localPosition(), glm::vec3(1, 2, 3)) << "the template's placement";
    pool().Recycle(box, true);
    EXPECT_EQ(box->parent(), &pool().PoolTrans()->gameObject());
    // 100 from the holder plus 1 from the box: parking changes the parent but not the place in the
    // world. A later user who needs a defined position must therefore ask for the reset, as the
    // next request does.
    EXPECT_FLOAT_EQ(box->transform().position().x, 101.0f) << "parked keeping its world position";
    auto* reused = pool().Get("Test", "Box", &holder->transform(), true);
    EXPECT_EQ(reused, box);
    EXPECT_EQ(reused->parent(), holder);
    EXPECT_EQ(reused->transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(reused->transform().localEulerAngles(), glm::vec3(0));
}

TEST_F(PoolTest, ARenamedObjectIsParkedUnderItsNewName) {
    auto* a = pool().Get("Test", "Box", true);
    a->SetName("Special");
    pool().Recycle(a, true);
    // The pool files an object by the name it bears when it is parked, so the renamed one is not
    // found for Box and a new clone is made. Code that renames pooled objects has to restore the
    // name if they are to be reused.
    auto* b = pool().Get("Test", "Box", true);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool().poolDic["Special"].size(), 1u);
}

TEST_F(PoolTest, TheFirstPathLoadsTheTemplateAndLaterPathsReuseIt) {
    engine::ScopedLogCapture log;
    auto* a = pool().Get("Test", "Box", true);
    auto* b = pool().Get("Elsewhere", "Box", true);  // no such folder: the cached template serves
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(log.Contains("Failed"));
    EXPECT_EQ(pool().GODic.size(), 1u);
}

TEST_F(PoolTest, AMissingTemplateIsLoggedAndGivesNothing) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(pool().Get("Test", "Nope", true), nullptr);
    EXPECT_TRUE(log.Contains("Failed Load_Prefab from Prefab/Test/Nope"));
    // Null is passed through, so the result of a failed Get can be handed back without a check.
    EXPECT_EQ(pool().Recycle(nullptr, true), nullptr);
}

TEST_F(PoolTest, ClearForgetsButDestroysNothing) {
    auto* a = pool().Get("Test", "Box", true);
    pool().Recycle(a, true);
    // Counted after parking, so the equal number at the end shows that the parked box outlives
    // Clear in the world although the pool no longer knows it.
    size_t objects = eng->world().ObjectCount();
    pool().Clear();
    EXPECT_TRUE(pool().poolDic.empty());
    EXPECT_TRUE(pool().GODic.empty());
    EXPECT_EQ(eng->world().ObjectCount(), objects);
}

TEST_F(PoolTest, EveryLoaderBuildsItsPathAndLogsItsMiss) {
    auto& m = LocalAssetMgr::Instance();
    struct Case { std::function<bool()> load; const char* error; };
    // The expected text includes the full path, so a case fails if a loader changes its folder or
    // its prefix, such as the Win_ put before a window's name.
    const Case cases[] = {
        {[&] { return m.Load_UI("Nope") != nullptr; }, "Failed UIPrb_Local from ui/Win_Nope"},
        {[&] { return m.Load_UIPrefab("Nope") != nullptr; }, "Failed Load_UIPrefab from ui/Prefab/Nope"},
        {[&] { return m.Load_Prefab("Nope") != nullptr; }, "Failed Load_Prefab from Prefab/Nope"},
        {[&] { return m.Load_Music("Nope") != nullptr; }, "Failed Load_Music from Sound/Nope"},
        {[&] { return m.Load_Avatar("Nope") != nullptr; }, "Failed Load_Avatar from Atlas/Avatar/Nope"},
        {[&] { return m.Load_Anim("Nope") != nullptr; }, "Failed Load_Anim from Atlas/Anim/Nope"},
        {[&] { return m.Load_Asset<engine::Material>("Materials", "Nope") != nullptr; },
         "Failed Load_Asset from Materials/Nope"},
        {[&] { return m.Load_UISprite("Nope", "heart") != nullptr; }, "Load_UISprite: spriteAtlas = Nope, failed!"},
        {[&] { return m.Load_UISprite("Icons", "nope") != nullptr; }, "Load_UISprite: sprite = nope, failed!"},
        {[&] { return m.Load_Music("bad") != nullptr; }, "Failed Load_Music from Sound/bad"},
    };
    for (auto& c : cases) {
        // A new capture for each case, so that a message from an earlier loader cannot satisfy a
        // later one.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(c.load()) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
    // The same loaders with names that exist, to show that the misses above came from the names
    // and not from loaders that fail for anything.
    EXPECT_TRUE(m.Load_UI("TestWindow"));
    EXPECT_TRUE(m.Load_UIPrefab("WindowMask"));
    EXPECT_TRUE(m.Load_Prefab("Test/Box"));
    EXPECT_TRUE(m.Load_Asset<engine::Material>("Materials", "Plain"));
    auto clip = m.Load_Music("tune");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
}

TEST_F(PoolTest, RefDataCallsBackInAnyCase) {
    auto& m = LocalAssetMgr::Instance();
    int calls = 0;
    std::string text;
    m.Load_RefData("tiny", [&](const engine::TextAsset* t) {
        ++calls;
        if (t) text = t->text;
    });
    engine::ScopedLogCapture log;
    // The callback runs for missing content too, with null, so callers must test the pointer
    // before reading the text.
    m.Load_RefData("absent", [&](const engine::TextAsset* t) {
        ++calls;
        EXPECT_EQ(t, nullptr);
    });
    // Checked straight after the calls with no frame between, so both callbacks have run before
    // Load_RefData returned.
    EXPECT_EQ(calls, 2);
    EXPECT_NE(text.find("id\tname"), std::string::npos);
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/absent"));
}

TEST_F(PoolTest, AtlasesAreLoadedOnceAndKeptByPackName) {
    auto& m = LocalAssetMgr::Instance();
    const engine::Sprite* heart = m.Load_UISprite("Icons", "heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->page, "Art/Sprites");
    EXPECT_EQ(heart->cell, "Heart");
    EXPECT_EQ(m.atlasDic.size(), 1u);
    EXPECT_EQ(m.Load_UISprite("Icons", "coin")->shape, "circle");
    // Still one entry after a second sprite from the same pack: the atlas is kept by pack, not by
    // sprite.
    EXPECT_EQ(m.atlasDic.size(), 1u);
}

}  // namespace
