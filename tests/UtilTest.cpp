// The UI helpers that set sprites and colours.
#include <gtest/gtest.h>

#include "Frame/LocalAssetMgr.h"
#include "TestSupport.h"
#include "UI/AnimText.h"
#include "UI/FlyItemProxy.h"
#include "UI/Util.h"
#include "engine/Log.h"

namespace {

class UtilSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.contentRoots = {TestContent()};
        eng = std::make_unique<engine::Engine>(std::move(o));
        LocalAssetMgr::Instance().atlasDic.clear();
        auto* obj = eng->world().CreateObject("Icon");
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
    for (const Case& c : {Case{"banner", false, {10, 10}}, Case{"banner", true, {320, 64}},
                          Case{"heart", true, {100, 100}}}) {
        SCOPED_TRACE(c.name + (c.setNative ? " native" : ""));
        rect->size = {10, 10};
        Util::SetSprite(image, c.name, "Icons", c.setNative);
        EXPECT_EQ(image->sprite, c.name);
        EXPECT_EQ(image->atlas, "Icons");
        EXPECT_EQ(rect->size, c.size);
    }
}

TEST_F(UtilSpriteTest, AMissingSpriteIsLoggedAndClearsTheImage) {
    Util::SetSprite(image, "banner", "Icons", false);
    for (auto [atlas, name] : {std::pair{"Icons", "nope"}, std::pair{"Nope", "heart"}}) {
        engine::ScopedLogCapture log;
        rect->size = {10, 10};
        Util::SetSprite(image, name, atlas, true);
        EXPECT_TRUE(log.Contains(std::string("Sprite is null ") + atlas + "/" + name));
        EXPECT_TRUE(image->sprite.empty());
        EXPECT_EQ(rect->size, glm::vec2(10, 10));
    }
    Util::SetSprite(nullptr, "heart", "Icons", true);  // no image: nothing happens
}

TEST_F(UtilSpriteTest, AlphaAndRgbChangeOnlyTheirOwnChannels) {
    image->color = {0.1f, 0.2f, 0.3f, 0.4f};
    text->color = {0.1f, 0.2f, 0.3f, 0.4f};
    Util::SetRGB(image, {1, 0.5f, 0, 0.9f});
    Util::SetRGB(text, {0, 1, 0, 0});
    Util::SetAlpha(text, 0.25f);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0, 0.4f));
    EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 0.25f));
    Util::SetAlpha(image, 0);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0, 0));
}

}  // namespace

namespace {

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
    for (Case c : {Case{13, true}, Case{10, true}, Case{20, false}, Case{6, false}}) {
        SCOPED_TRACE(c.to);
        int from = anim->curValue;
        anim->SetTarget(c.to);
        if (c.atOnce) {
            EXPECT_EQ(label->text, "x" + std::to_string(c.to));
            continue;
        }
        EXPECT_EQ(label->text, "x" + std::to_string(from));
        eng->RunSeconds(0.25);
        // Half way, truncated towards the start.
        int mid = from + static_cast<int>((c.to - from) * (anim->curAnimTime / anim->animTime));
        EXPECT_EQ(anim->curValue, mid);
        EXPECT_NE(anim->curValue, from);
        EXPECT_NE(anim->curValue, c.to);
        eng->RunSeconds(0.3);
        EXPECT_EQ(label->text, "x" + std::to_string(c.to));
    }
}

TEST_F(AnimTextTest, TheFirstValueAfterBeingHiddenShowsAtOnce) {
    anim->SetTarget(10);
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
    EXPECT_EQ(obj->transform().position(), start);
    eng.RunSeconds(0.3);
    glm::vec3 mid = obj->transform().position();
    EXPECT_GT(mid.y, 1.0f);  // lifted off the straight line
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, target.x);
    EXPECT_EQ(calls, 0);
    eng.RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(glm::distance(obj->transform().position(), target), 0.0f, 1e-4f);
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
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(obj->transform().position().x, -4.0f, 1e-4f);

    fly->FlyTo({0, 0, 0}, {4, 0, 0}, [&] { ++first; });
    eng.RunSeconds(0.3);
    fly->KillTween();
    EXPECT_FALSE(fly->IsFlying());
    eng.RunSeconds(1.0);
    EXPECT_EQ(first, 0);
}

}  // namespace

namespace {

TEST(UtilParseTest, NumbersParseAndAnythingElseIsLoggedAsZero) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    for (const Case& c : {Case{"250", true, 250}, Case{"-1.5", true, -1.5}, Case{"", false, 0},
                          Case{"12abc", false, 0}, Case{"gold", false, 0}}) {
        SCOPED_TRACE(c.text);
        engine::ScopedLogCapture log;
        double v = 99;
        EXPECT_EQ(Util::TryDoubleParse(c.text, v), c.ok);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(log.Contains(c.text + " Error:"), !c.ok);
    }
}

}  // namespace
