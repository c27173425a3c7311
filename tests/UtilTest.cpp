// The UI helpers that set sprites and colours.
#include <gtest/gtest.h>

#include "Frame/LocalAssetMgr.h"
#include "TestSupport.h"
#include "UI/AnimText.h"
#include "UI/FlyItemProxy.h"
#include "UI/Util.h"
#include "engine/Log.h"

namespace {

// Builds an engine on the test content with one object that carries a rect, an image and a text.
// The raw pointers refer to components in that engine's world, so they hold only as long as `eng`
// does.
class UtilSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        // The asset manager is a singleton that outlives each test's engine, so its atlases are
        // dropped here and every test looks them up afresh.
        LocalAssetMgr::Instance().atlasDic.clear();
        auto* obj = eng->world().CreateObject("Icon");
        // SetSprite is handed just the image, so the rect it resizes has to sit on the same
        // object.
        rect = obj->AddComponent<engine::RectTransform>();
        rect->size = {10, 10};
        image = obj->AddComponent<engine::Image>();
        text = obj->AddComponent<engine::Text>();
    }
    std::unique_ptr<engine::Engine> eng;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(UtilSpriteTest, SetSpriteAssignsAndResizesOnlyWhenNative) {
    struct Case {
        std::string name;
        bool setNative;
        glm::vec2 size;
    };
    // The same sprite runs with and without native size: "banner" leaves the rect at 10x10 first,
    // then makes it 320x64.
    for (const Case& c : {Case{"banner", false, {10, 10}}, Case{"banner", true, {320, 64}},
                          Case{"heart", true, {100, 100}}}) {
        SCOPED_TRACE(c.name + (c.setNative ? " native" : ""));
        // Undoes the size left by the previous case, so the expected size can come only from this
        // call.
        rect->size = {10, 10};
        Util::SetSprite(image, c.name, "Icons", c.setNative);
        EXPECT_EQ(image->sprite, c.name);
        EXPECT_EQ(image->atlas, "Icons");
        EXPECT_EQ(rect->size, c.size);
    }
}

TEST_F(UtilSpriteTest, AMissingSpriteIsLoggedAndClearsTheImage) {
    // Gives the image a real sprite first, so that the first failed lookup has something to clear.
    Util::SetSprite(image, "banner", "Icons", false);
    // Two ways to miss: an unknown name in an atlas that exists, and a name that "Icons" does have
    // asked of an unknown atlas.
    for (auto [atlas, name] : {std::pair{"Icons", "nope"}, std::pair{"Nope", "heart"}}) {
        engine::ScopedLogCapture log;
        rect->size = {10, 10};
        Util::SetSprite(image, name, atlas, true);
        EXPECT_TRUE(log.Contains(std::string("Sprite is null ") + atlas + "/" + name));
        EXPECT_TRUE(image->sprite.empty());
        // Native size was requested, but a miss has no sprite to measure, so the rect keeps its
        // size.
        EXPECT_EQ(rect->size, glm::vec2(10, 10));
    }
    Util::SetSprite(nullptr, "heart", "Icons", true);  // no image: nothing happens
}

TEST_F(UtilSpriteTest, AlphaAndRgbChangeOnlyTheirOwnChannels) {
    image->color = {0.1f, 0.2f, 0.3f, 0.4f};
    text->color = {0.1f, 0.2f, 0.3f, 0.4f};
    // The colour passed in has its own alpha of 0.9, which must be ignored: the image keeps 0.4.
    Util::SetRGB(image, {1, 0.5f, 0, 0.9f});
    Util::SetRGB(text, {0, 1, 0, 0});
    Util::SetAlpha(text, 0.25f);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0, 0.4f));
    EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 0.25f));
    // Zero is a real alpha, not a sign to leave the old one in place.
    Util::SetAlpha(image, 0);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0, 0));
}

}  // namespace

namespace {

// Sets up a counting label on an engine with default options. AnimText is never given the Text it
// writes to, so both share one object; the "x" head makes a value of 10 read "x10".
class AnimTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{});
        obj = eng->world().CreateObject("Count");
        label = obj->AddComponent<engine::Text>();
        anim = obj->AddComponent<AnimText>();
        anim->SetHeadStr("x");
    }
    std::unique_ptr<engine::Engine> eng;
    engine::GameObject* obj = nullptr;
    engine::Text* label = nullptr;
    AnimText* anim = nullptr;
};

TEST_F(AnimTextTest, FirstValueAndSmallChangesShowAtOnceLargerOnesCount) {
    anim->SetTarget(10);
    EXPECT_EQ(label->text, "x10");
    struct Case {
        int to;
        bool atOnce;
    };
    // The cases form a chain, each starting at the value the last one left: 10 to 13 and back to
    // 10 are steps of 3 and show at once, while 10 to 20 and 20 to 6 are steps of 10 and 14 and
    // count.
    for (Case c : {Case{13, true}, Case{10, true}, Case{20, false}, Case{6, false}}) {
        SCOPED_TRACE(c.to);
        int from = anim->curValue;
        anim->SetTarget(c.to);
        if (c.atOnce) {
            EXPECT_EQ(label->text, "x" + std::to_string(c.to));
            continue;
        }
        EXPECT_EQ(label->text, "x" + std::to_string(from));
        // This pause must end while the count is still running, and the further 0.3 seconds below
        // must finish it.
        eng->RunSeconds(0.25);
        // Half way, truncated towards the start.
        int mid = from + static_cast<int>((c.to - from) * (anim->curAnimTime / anim->animTime));
        // The expected value uses the component's own elapsed time, so it holds even if the frames
        // do not add up to exactly 0.25 seconds. At a fraction of 0.52, 20 to 6 gives 20 - 7 = 13,
        // as -7.28 is cut to -7.
        EXPECT_EQ(anim->curValue, mid);
        EXPECT_NE(anim->curValue, from);
        EXPECT_NE(anim->curValue, c.to);
        eng->RunSeconds(0.3);
        EXPECT_EQ(label->text, "x" + std::to_string(c.to));
    }
}

TEST_F(AnimTextTest, TheFirstValueAfterBeingHiddenShowsAtOnce) {
    anim->SetTarget(10);
    // Hiding and showing again, with no frame between, is enough to make the next value count as a
    // first one; otherwise the jump from 10 to 500 would be counted.
    obj->SetActive(false);
    obj->SetActive(true);
    anim->SetTarget(500);
    EXPECT_EQ(label->text, "x500");
    anim->SetTarget(900);  // shown since: counts again
    EXPECT_EQ(label->text, "x500");
}

}  // namespace

namespace {

TEST(FlyItemProxyTest, FliesAnArcAndCallsBackOnceOnArrival) {
    engine::Engine eng{engine::EngineOptions{}};
    auto* obj = eng.world().CreateObject("Spring");
    auto* fly = obj->AddComponent<FlyItemProxy>();
    const glm::vec3 start{0, 0, 0}, target{4, 0, 2};
    int calls = 0;
    fly->FlyTo(start, target, [&] { ++calls; });
    // The object is put at the start by the call itself, before any frame has run.
    EXPECT_EQ(obj->transform().position(), start);
    eng.RunSeconds(0.3);
    glm::vec3 mid = obj->transform().position();
    // Start and target both have y = 0, so any height here comes from the arc.
    EXPECT_GT(mid.y, 1.0f);  // lifted off the straight line
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, target.x);
    EXPECT_EQ(calls, 0);
    eng.RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(glm::distance(obj->transform().position(), target), 0.0f, 1e-4f);
    // Runs well past the arrival to show that the action does not fire again.
    eng.RunSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST(FlyItemProxyTest, ANewFlightOrAKillStopsTheOldOneWithoutItsAction) {
    engine::Engine eng{engine::EngineOptions{}};
    auto* obj = eng.world().CreateObject("Spring");
    auto* fly = obj->AddComponent<FlyItemProxy>();
    int first = 0, second = 0;
    fly->FlyTo({0, 0, 0}, {4, 0, 0}, [&] { ++first; });
    eng.RunSeconds(0.3);
    fly->FlyTo({1, 0, 0}, {-4, 0, 0}, [&] { ++second; });
    eng.RunSeconds(1.0);
    // By now 1.3 seconds have passed since the first flight began, longer than a flight takes, so
    // a zero means it was stopped and not merely late.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(obj->transform().position().x, -4.0f, 1e-4f);

    // The second flight has ended, so this one is stopped by KillTween alone; `first` is still 0
    // and can be reused.
    fly->FlyTo({0, 0, 0}, {4, 0, 0}, [&] { ++first; });
    eng.RunSeconds(0.3);
    fly->KillTween();
    EXPECT_FALSE(fly->IsFlying());
    eng.RunSeconds(1.0);
    EXPECT_EQ(first, 0);
}

// The turning variants: their time, their end angles, and whether a second flight stops the first.
TEST(FlyItemProxyTest, TheTurningVariantsArriveTurnedInTheirTime) {
    struct Case { const char* name; double time; bool turnsToAngle; bool stopsOld; bool local; };
    // Gives the five variants one signature, so the loop can start them by number. The plate
    // variants take no angle and `a` is dropped for them. The numbers must follow the order of
    // `cases`.
    auto angled = [](FlyItemProxy* f, int which, glm::vec3 s, glm::vec3 t, glm::vec3 a, std::function<void()> done) {
        switch (which) {
            case 0: f->FlyTo(s, t, a, std::move(done)); break;
            case 1: f->FlyToPlate(s, t, std::move(done)); break;
            case 2: f->FlyToPlate_Slow(s, t, std::move(done)); break;
            case 3: f->FlyToGoal(s, t, a, std::move(done)); break;
            case 4: f->FlyToGoal_Slow(s, t, a, std::move(done)); break;
        }
    };
    const Case cases[] = {{"FlyTo", 0.25, true, true, false}, {"FlyToPlate", 0.25, false, false, false},
                          {"FlyToPlate_Slow", 0.5, false, true, false}, {"FlyToGoal", 0.25, true, true, true},
                          {"FlyToGoal_Slow", 0.5, true, false, true}};
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::Engine eng{engine::EngineOptions{}};
        auto* parent = eng.world().CreateObject("Plate");
        // The parent's offset tells the two spaces apart: a local x of 4 is a world x of 14, so a
        // variant that used the wrong space would miss the target by 10.
        parent->transform().SetLocalPosition({10, 0, 0});
        auto* obj = eng.world().CreateObject("Item", parent);
        // Starts at a yaw of 30, so ending at either 0 or 90 takes a real turn.
        obj->transform().SetLocalEulerAngles({0, 30, 0});
        auto* fly = obj->AddComponent<FlyItemProxy>();
        int first = 0, second = 0;
        angled(fly, i, {0, 0, 0}, {2, 0, 0}, {0, 90, 0}, [&] { ++first; });
        eng.RunSeconds(c.time / 2);
        EXPECT_EQ(first, 0);
        // Starts the second flight with the first half done. By the end of the next run the first
        // has had 1.5 times its time, so it has called back unless it was stopped. The second ends
        // later, so x = 4 is the final place either way.
        angled(fly, i, {0, 0, 0}, {4, 0, 0}, {0, 90, 0}, [&] { ++second; });
        eng.RunSeconds(c.time + 0.05);
        EXPECT_EQ(first, c.stopsOld ? 0 : 1);
        EXPECT_EQ(second, 1);
        glm::vec3 at = c.local ? obj->transform().localPosition() : obj->transform().position();
        EXPECT_NEAR(at.x, 4.0f, 1e-3f) << (c.local ? "in the parent's space" : "in world space");
        float yaw = c.local ? obj->transform().localEulerAngles().y : obj->transform().eulerAngles().y;
        EXPECT_NEAR(yaw, c.turnsToAngle ? 90.0f : 0.0f, 1e-2f);
    }
}

TEST(UtilTransformTest, HelpersChangeOneThingAndMissingObjectsAreIgnored) {
    engine::Engine eng{engine::EngineOptions{}};
    auto* root = eng.world().CreateObject("Root");
    auto* child = eng.world().CreateObject("Child", eng.world().CreateObject("Panel", root));
    // Three different coordinates, so a helper that touched more than y would show.
    child->transform().SetLocalPosition({1, 2, 3});
    Util::SetPosY(&child->transform(), 7);
    Util::SetRotZ(child, 45);
    Util::SetScale(&child->transform(), 2);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(1, 7, 3));
    EXPECT_NEAR(child->transform().localEulerAngles().z, 45.0f, 1e-4f);
    EXPECT_EQ(child->transform().localScale(), glm::vec3(2));
    auto* added = Util::AddMissingComponent<engine::Image>(child);
    EXPECT_EQ(Util::AddMissingComponent<engine::Image>(added), added) << "a second call finds the first";
    EXPECT_EQ(Util::GetChildControl<engine::Image>(root, "Panel/Child"), added);
    EXPECT_EQ(Util::GetChildControl<engine::Image>(root, "Panel/Nobody"), nullptr);
    // A path that leads to an object without the wanted component gives null too, just like a path
    // to nobody. This has to run before the Text is added below.
    EXPECT_EQ(Util::GetChildControl<engine::Text>(root, "Panel/Child"), nullptr);
    Util::SetPosX(nullptr, 1);
    // A bare nullptr has no object type for the call to be chosen by, hence the cast.
    Util::SetExpandActive(static_cast<engine::GameObject*>(nullptr), false);
    Util::SetExpandActive(&child->transform(), false);
    EXPECT_FALSE(child->activeSelf());
    std::tm date{};
    // `std::tm` counts years from 1900 and months from 0, so month 0 prints as 1; neither month
    // nor day is padded with a zero.
    date.tm_year = 2026 - 1900;
    date.tm_mon = 0;
    date.tm_mday = 5;
    auto* label = child->AddComponent<engine::Text>();
    Util::SetText(label, date);
    EXPECT_EQ(label->text, "2026-1-5");
}

// Three listeners make two entries, as both PointerEnter ones share the first. The first Invoke
// hears "a" then "b", in the order they were added; once `a` is removed by its handle, the second
// hears just "b". "click" is never heard, since Invoke reaches only its own type.
TEST(UtilTransformTest, ListenersJoinTheFirstEntryOfTheirTypeAndLeaveByHandle) {
    engine::Engine eng{engine::EngineOptions{}};
    auto* trigger = eng.world().CreateObject("Icon")->AddComponent<engine::EventTrigger>();
    std::vector<std::string> heard;
    auto a = Util::AddListener(trigger, engine::EventTriggerType::PointerEnter, [&] { heard.push_back("a"); });
    Util::AddListener(trigger, engine::EventTriggerType::PointerClick, [&] { heard.push_back("click"); });
    Util::AddListener(trigger, engine::EventTriggerType::PointerEnter, [&] { heard.push_back("b"); });
    EXPECT_EQ(trigger->triggers.size(), 2u) << "one entry per type";
    trigger->Invoke(engine::EventTriggerType::PointerEnter);
    Util::RemoveListener(trigger, engine::EventTriggerType::PointerEnter, a);
    trigger->Invoke(engine::EventTriggerType::PointerEnter);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

}  // namespace

namespace {

TEST(UtilParseTest, NumbersParseAndAnythingElseIsLoggedAsZero) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    // "12abc" fails as a whole: its leading digits are not taken as 12.
    for (const Case& c : {Case{"250", true, 250}, Case{"-1.5", true, -1.5}, Case{"", false, 0},
                          Case{"12abc", false, 0}, Case{"gold", false, 0}}) {
        SCOPED_TRACE(c.text);
        engine::ScopedLogCapture log;
        // Starts from a value no case expects, so a failed parse has to write the zero itself.
        double v = 99;
        EXPECT_EQ(Util::TryDoubleParse(c.text, v), c.ok);
        EXPECT_EQ(v, c.value);
        // Checks both ways: a failure logs its text, and a success must not.
        EXPECT_EQ(log.Contains(c.text + " Error:"), !c.ok);
    }
}

}  // namespace
