#include "UI/QuibGraphicRaycaster.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "UI/UIRootTwoD.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

void QuibGraphicRaycaster::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("camera"); it != v.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            cameraPath = it->get<std::string>();
        else
            error = "\"camera\" must be the path of a camera object";
    }
}

void QuibGraphicRaycaster::Awake() {
    canvas = &gameObject();
    eventCamera();
}

engine::Camera* QuibGraphicRaycaster::eventCamera() {
    if (auto* c = TargetCamera.get()) return c;
    if (cameraPath.empty()) return nullptr;
    engine::GameObject* o = engine::Engine::Get().world().Find(cameraPath);
    TargetCamera = o ? o->GetComponent<engine::Camera>() : nullptr;
    if (!TargetCamera && !warned_) {
        warned_ = true;
        engine::Log::Error("QuibGraphicRaycaster: layer " + gameObject().name() + " has no camera at " + cameraPath +
                           "; it takes no taps");
    }
    return TargetCamera.get();
}

int QuibGraphicRaycaster::sortingOrder() const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return 0;
    const auto& siblings = parent->Children();
    auto it = std::find(siblings.begin(), siblings.end(), &gameObject());
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void QuibGraphicRaycaster::Raycast(const glm::vec2& screen, std::vector<UiRaycastResult>& resultAppendList) {
    if (!canvas || !isActiveAndEnabled()) return;
    const bool world = SeenThroughCamera();
    const engine::Camera* camera = world ? eventCamera() : nullptr;
    if (world && !camera) return;  // its camera is gone: nothing of the layer is seen
    // A pointer off the window reaches no screen layer. The world's layers are met wherever their
    // camera puts them, as the scripts' clicks on the park's buttons expect (a finger is always inside).
    const glm::vec2 size = engine::Camera::ScreenSize();
    if (size.x <= 0 || size.y <= 0) return;
    const glm::vec2 viewport = screen / size;
    if (!world && (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)) return;
    m_RaycastResults.clear();
    Raycast(*canvas, camera, screen, m_RaycastResults);
    for (engine::Image* graphic : m_RaycastResults) {
        UiRaycastResult hit;
        hit.graphic = graphic;
        hit.module = this;
        hit.screenPosition = screen;
        hit.index = static_cast<int>(resultAppendList.size());
        hit.sortingOrder = sortingOrder();
        hit.throughCamera = world;
        hit.cameraDepth = camera ? camera->depth : 0;
        resultAppendList.push_back(hit);
    }
}

void QuibGraphicRaycaster::Raycast(engine::GameObject& layer, const engine::Camera* camera, const glm::vec2& screen,
                                   std::vector<engine::Image*>& results) {
    // The world's UI stands on the canvas where its places show through the camera (WorldCanvas puts
    // it there every frame), so a point of the screen meets it on the canvas as the screens' UI.
    if (camera && !camera->isActiveAndEnabled()) return;
    if (engine::Image* top = engine::UiHit::TopMostAt(layer, screen)) results.push_back(top);
}

std::vector<UiRaycastResult> QuibGraphicRaycaster::RaycastAll(const glm::vec2& screen) {
    std::vector<UiRaycastResult> hits;
    auto* root = UIRootTwoD::Current();
    if (root && root->gameObject().activeInHierarchy())
        for (engine::GameObject* layer : root->gameObject().Children())
            if (auto* caster = layer->GetComponent<QuibGraphicRaycaster>()) caster->Raycast(screen, hits);
    // The layers of the world's UI are roots of the scene.
    auto& world = engine::Engine::Get().world();
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (engine::GameObject* layer = world.Root(i); layer && layer->IsAlive())
            if (auto* caster = layer->GetComponent<QuibGraphicRaycaster>()) caster->Raycast(screen, hits);
    // The screen layers are over the world's; the layer drawn last is on top; one hit per layer.
    std::stable_sort(hits.begin(), hits.end(), [](const UiRaycastResult& a, const UiRaycastResult& b) {
        if (a.throughCamera != b.throughCamera) return !a.throughCamera;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        return a.sortingOrder > b.sortingOrder;
    });
    return hits;
}
