// The currency bar stays in sight over the park: nothing of the world shows through it, and the
// park's price panel and bubbles stand below it wherever the view is dragged or zoomed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Park/CameraMgr.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace {

struct Size {
    float w, h;
};
constexpr Size kSizes[] = {{450, 800}, {1920, 1080}, {800, 450}, {360, 640}};

engine::GameObject* Counter(const char* path) {
    BaseWindow* top = WindowMgr::Instance().GetWindow("TopWindow");
    return top ? top->gameObject().Find(path) : nullptr;
}

// How opaque an image is drawn: its own alpha under the alpha of every group above it.
float ShownAlpha(const engine::GameObject& o) {
    float a = o.GetComponent<engine::Image>() ? o.GetComponent<engine::Image>()->color.a : 0.0f;
    for (const engine::GameObject* g = &o; g; g = g->parent())
        if (auto* group = g->GetComponent<engine::CanvasGroup>(); group && group->enabled()) a *= group->alpha;
    return a;
}

// The order the canvas is drawn in: roots in order, each tree depth first (later draws on top).
void DrawOrder(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawOrder(*o.Child(i), out);
}

// The highest edge of the shown UI under an object (canvas units), or lowest float when none shows.
float TopEdge(const engine::GameObject& o) {
    float top = -1e9f;
    if (!o.activeSelf()) return top;
    if (auto* rect = o.GetComponent<engine::RectTransform>(); rect && o.GetComponent<engine::Image>()) {
        glm::vec4 r = rect->CanvasRect();
        top = r.y + r.w;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) top = std::max(top, TopEdge(*o.Child(i)));
    return top;
}

float BarBottom() {
    float bottom = 1e9f;
    for (const char* c : {"Root/coin", "Root/diamond"})
        if (auto* o = Counter(c)) bottom = std::min(bottom, o->GetComponent<engine::RectTransform>()->CanvasRect().y);
    return bottom;
}

TEST(TopBar, TheCurrencyBarIsOpaqueAndDrawnAfterThePark) {
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.w)) + "x" + std::to_string(static_cast<int>(s.h)));
        auto session = InThePark({s.w, s.h}, 5);
        ASSERT_NE(session, nullptr);
        engine::GameObject* layer = CameraMgr::Instance().WorldUiLayer();
        ASSERT_NE(layer, nullptr);
        std::vector<const engine::GameObject*> order;
        auto& world = session->engine().world();
        for (size_t i = 0; i < world.RootCount(); ++i) DrawOrder(*world.Root(i), order);
        auto at = [&](const engine::GameObject* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
        long lastParkUi = -1;
        for (const engine::GameObject* o : order)
            for (const engine::GameObject* g = o; g; g = g->parent())
                if (g == layer) lastParkUi = std::max(lastParkUi, static_cast<long>(at(o)));
        ASSERT_GE(lastParkUi, 0) << "the park shows its UI";
        for (const char* c : {"Root/coin", "Root/diamond"}) {
            engine::GameObject* bar = Counter(c);
            ASSERT_NE(bar, nullptr) << c;
            ASSERT_TRUE(bar->activeInHierarchy()) << c << " shows in the park";
            EXPECT_GT(at(bar), lastParkUi) << c << " is drawn over the park's own UI";
            // The world is drawn before the whole canvas: an opaque bar hides the trees behind it.
            EXPECT_GE(ShownAlpha(*bar), 0.99f) << c << " lets the park show through";
        }
        session.reset();
        engine::Camera::ScreenSize() = {750, 1334};
    }
}

// Dragged as far as it goes in each direction, zoomed in or out, the park's panels stay below the bar.
TEST(TopBar, TheParksPanelsStandBelowTheBarWhereverTheViewGoes) {
    struct Move {
        const char* name;
        float wheel;     // zoom steps first (positive: closer)
        glm::vec2 drag;  // then a drag by this many canvas units
    };
    const Move moves[] = {{"zoomed out, dragged up", -20, {0, 900}},   {"zoomed out, dragged down", -20, {0, -900}},
                          {"zoomed out, dragged left", -20, {-700, 0}}, {"zoomed out, dragged right", -20, {700, 400}},
                          {"zoomed in, dragged up", 20, {0, 900}},     {"zoomed in, dragged right", 20, {700, 600}}};
    for (Size s : kSizes)
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(static_cast<int>(s.w)) + "x" +
                         std::to_string(static_cast<int>(s.h)));
            auto session = InThePark({s.w, s.h}, 5);
            ASSERT_NE(session, nullptr);
            const glm::vec2 mid = PlaySession::CanvasPoint(375, 500);
            session->Wheel(mid, m.wheel);
            session->engine().RunSeconds(1);
            // A slow drag, a move a step, as a finger drags.
            const int steps = 30;
            session->Pointer(engine::PointerPhase::Down, mid);
            session->Step();
            const float k = engine::UiHit::CanvasScale(engine::Camera::ScreenSize());
            for (int i = 1; i <= steps; ++i) {
                glm::vec2 d = m.drag * (static_cast<float>(i) / steps) * k;
                session->Pointer(engine::PointerPhase::Move, {mid.x + d.x, mid.y - d.y});
                session->Step();
            }
            glm::vec2 end = mid + glm::vec2(m.drag.x, -m.drag.y) * k;
            session->Pointer(engine::PointerPhase::Up, end);
            session->engine().RunSeconds(1);
            const float bottom = BarBottom();
            engine::GameObject* layer = CameraMgr::Instance().WorldUiLayer();
            ASSERT_NE(layer, nullptr);
            for (size_t i = 0; i < layer->ChildCount(); ++i) {
                engine::GameObject* panel = layer->Child(i);
                if (!panel->activeInHierarchy()) continue;
                EXPECT_LE(TopEdge(*panel), bottom + 0.5f) << panel->name() << " reaches under the currency bar";
            }
            session.reset();
            engine::Camera::ScreenSize() = {750, 1334};
        }
}

}  // namespace
