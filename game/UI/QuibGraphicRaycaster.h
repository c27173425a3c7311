#pragma once
// Which graphic of one UI layer a pointer hits. It sits on each layer in the content (a layer
// without one takes no taps) and reports, per query, only the single top-most graphic under the
// pointer that takes taps: never the stack of graphics beneath it, so a button under a panel does
// not fire through the panel. The tap router asks every layer and the highest layer's hit wins.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

class QuibGraphicRaycaster;

// One hit of one layer.
struct UiRaycastResult {
    engine::Image* graphic = nullptr;
    const QuibGraphicRaycaster* module = nullptr;
    float distance = 0.0f;        // 0 for the screen layers: they are drawn over everything
    glm::vec2 screenPosition{0};  // pixels, origin at the bottom left
    int index = 0;                // its place in the list it was appended to
    int sortingOrder = 0;         // the layer's place among its siblings: later layers draw on top
};

class QuibGraphicRaycaster : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "QuibGraphicRaycaster";
    // The camera the test is made with; the screen layers have none (they are drawn over the view).
    engine::Camera* TargetCamera = nullptr;
    engine::GameObject* canvas = nullptr;                // the layer this caster sits on
    std::vector<engine::Image*> m_RaycastResults;  // the current query's hit (at most one)

    void Awake() override;
    engine::Camera* eventCamera() const { return TargetCamera; }
    // One query at a screen point: appends this layer's top-most hit, if any, to the list.
    void Raycast(const glm::vec2& screen, std::vector<UiRaycastResult>& resultAppendList);
    // The one top-most graphic of the layer under the point that takes taps (the last drawn).
    static void Raycast(engine::GameObject& layer, engine::Camera* camera, const glm::vec2& screen,
                        std::vector<engine::Image*>& results);
    int sortingOrder() const;

    // Every layer's hit at a screen point, the top-most layer first.
    static std::vector<UiRaycastResult> RaycastAll(const glm::vec2& screen);
};
