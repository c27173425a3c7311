// The UI helpers that set sprites and colours.
#include <gtest/gtest.h>

#include "Frame/LocalAssetMgr.h"
#include "TestSupport.h"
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
