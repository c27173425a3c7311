// The service layer's labels on screen: off with the shipped settings; with the frame rate or the
// developer mode turned on, the frame-rate text and "Dev Test" stand in the window's top left corner
// in small green text, above every other screen.
#include <gtest/gtest.h>

#include "SDK/Internal/QuibSDKBundleBehaviour.h"
#include "TestSupport.h"
#include "engine/Camera.h"
#include "engine/Text.h"
#include "engine/UI.h"

using QuibGames::Bundles::Internal::QuibSDKBundleBehaviour;

namespace {

// The labels' texts that are drawn now: on an active object, not empty.
std::vector<engine::Text*> ShownLabels(engine::Engine& eng) {
    std::vector<engine::Text*> shown;
    eng.world().ForEachObject([&](engine::GameObject& o) {
        engine::GameObject* p = o.transform().parent() ? &o.transform().parent()->gameObject() : nullptr;
        if (!p || p->name() != "GuiLabels" || !o.activeInHierarchy()) return;
        if (auto* t = o.GetComponent<engine::Text>(); t && !t->text.empty()) shown.push_back(t);
    });
    return shown;
}

TEST(GuiLabels, FollowTheSettingsAndStandInTheTopLeftCornerOverEverything) {
    GameHarness game;
    game.Boot();
    game.Step(30);
    QuibSDKBundleBehaviour* bundle = QuibSDKBundleBehaviour::_instance.get();
    ASSERT_TRUE(bundle && bundle->_Settings);
    EXPECT_FALSE(bundle->_Settings->enableFPS) << "the shipped settings";
    EXPECT_FALSE(bundle->_Settings->enableDevMode) << "the shipped settings";
    EXPECT_TRUE(ShownLabels(game.engine()).empty());

    struct Case { bool fps, dev; std::vector<std::string> texts; };
    for (auto c : {Case{false, true, {"Dev Test"}}, Case{true, false, {"FPS: 60.00 (16.67 ms)", "Dev Test"}},
                   Case{false, false, {}}}) {
        bundle->_Settings->enableFPS = c.fps;
        bundle->_Settings->enableDevMode = c.dev;
        game.Step(60);  // the frame rate is measured over half a second
        std::vector<std::string> texts;
        for (engine::Text* t : ShownLabels(game.engine())) texts.push_back(t->text);
        EXPECT_EQ(texts, c.texts) << "fps " << c.fps << ", dev " << c.dev;
        const glm::vec2 shown = engine::UiHit::CanvasSize(engine::Camera::ScreenSize());
        for (engine::Text* t : ShownLabels(game.engine())) {
            glm::vec4 r = t->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
            float fromTop = shown.y / 2 - (r.y + r.w);
            EXPECT_FLOAT_EQ(r.x, -shown.x / 2 + 40) << t->text;
            EXPECT_FLOAT_EQ(fromTop, t->text == "Dev Test" ? 60.0f : 0.0f) << t->text;
            EXPECT_EQ(t->color, glm::vec4(0, 1, 0, 1)) << t->text;
            engine::Transform& layer = *t->gameObject().transform().parent();
            engine::Transform* system = layer.parent();
            ASSERT_TRUE(system);
            EXPECT_EQ(system->gameObject().name(), "SystemPanel");
            EXPECT_EQ(system->GetChild(system->childCount() - 1), &layer) << "drawn after every other screen";
        }
    }
}

}  // namespace
