#pragma once
// Which graphic of one UI layer a pointer hits. It sits on each layer in the content (a layer
// without one takes no taps) and reports, per query, only the single top-most graphic under the
// pointer that takes taps: never the stack of graphics beneath it, so a button under a panel does
// not fire through the panel. The tap router asks every layer and the highest layer's hit wins.
//
// The screen layers (the children of the UI root) have no camera: they are drawn over the whole
// view. A layer of the world's UI (the park's bubbles and price panel, a root object of the scene)
// names its camera in the content ("camera": a path from the scene's root): it is seen, and so takes
// taps, only while that camera is on, and it lies under every screen layer.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class QuibGraphicRaycaster;

// One hit of one layer.
struct UiRaycastResult {
    engine::Image* graphic = nullptr;
    const QuibGraphicRaycaster* module = nullptr;
    float distance = 0.0f;        // 0: every layer is drawn flat over the view, the world's under the screens'
    glm::vec2 screenPosition{0};  // pixels, origin at the bottom left
    int index = 0;                // its place in the list it was appended to
    int sortingOrder = 0;         // the layer's place among its siblings: later layers draw on top
    bool throughCamera = false;   // a layer of the world's UI, under the screen layers
    int cameraDepth = 0;          // its camera's depth: of two such layers the deeper camera's is on top
};

class QuibGraphicRaycaster : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "QuibGraphicRaycaster";
    // The camera the layer is seen through, or empty for a screen layer.
    engine::Handle<engine::Camera> TargetCamera;
    std::string cameraPath;                        // where the content names it
    engine::GameObject* canvas = nullptr;          // the layer this caster sits on
    std::vector<engine::Image*> m_RaycastResults;  // the current query's hit (at most one)

    void Load(const nlohmann::json& values, std::string& error) override;
    void Awake() override;
    // The layer's camera (found by its path the first time it is needed), or nullptr for a screen layer
    // and for a world layer whose camera is missing.
    engine::Camera* eventCamera();
    // Whether the layer names a camera (a layer of the world's UI).
    bool SeenThroughCamera() const { return !cameraPath.empty() || TargetCamera; }
    // One query at a screen point: appends this layer's top-most hit, if any, to the list.
    void Raycast(const glm::vec2& screen, std::vector<UiRaycastResult>& resultAppendList);
    // The one top-most graphic of the layer under the point that takes taps (the last drawn); a
    // layer seen through a camera that is off has none.
    static void Raycast(engine::GameObject& layer, const engine::Camera* camera, const glm::vec2& screen,
                        std::vector<engine::Image*>& results);
    int sortingOrder() const;

    // Every layer's hit at a screen point, the top-most layer first: the screen layers in their
    // order, then the layers of the world's UI.
    static std::vector<UiRaycastResult> RaycastAll(const glm::vec2& screen);

private:
    bool warned_ = false;
};
