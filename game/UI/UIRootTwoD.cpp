/*
 * Sets up the screen root to survive scene loads, finds its layers by name and puts windows under
 * them. Awake does this only when CheckDuplicate accepts the instance. SortWindow runs the same
 * setup before each placement, so the layers are there even if a window comes first.
 */
#include "UI/UIRootTwoD.h"

#include <algorithm>

#include "UI/QuibGraphicRaycaster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void UIRootTwoD::Awake() {
    if (CheckDuplicate()) InitCanvas();
}

void UIRootTwoD::InitCanvas() {
    auto& eng = engine::Engine::Get();
    // The lower rate wins: with MaxRate at 60, a refresh rate of 120 gives 60 and one of 50 gives
    // 50. This stands before the early return, so each call refreshes it.
    eng.screen().targetFrameRate = std::min(MaxRate, eng.screen().refreshRate);
    eng.world().DontDestroyOnLoad(&gameObject());
    // The layers are assigned together below, so the first one stands for all four.
    if (normalCanvas && normalCanvas->gameObject().IsAlive()) return;
    auto layer = [&](const char* name) {
        engine::GameObject* child = gameObject().Find(name);
        if (!child) {
            engine::Log::Warning(std::string("UIRootTwoD: no layer ") + name + "; made an empty one");
            child = eng.world().CreateObject(name, &gameObject());
            child->AddComponent<QuibGraphicRaycaster>();  // it takes taps like the layers of the content
        }
        return &child->transform();
    };
    normalCanvas = layer("NormalPanel");
    modalCanvas = layer("ModalPanel");
    tipCanvas = layer("TipsPanel");
    systemCanvas = layer("SystemPanel");
}

void UIRootTwoD::SortWindow(engine::Transform* winTransform, WindowType winType) {
    InitCanvas();
    if (!winTransform) return;
    engine::Transform* parent = nullptr;
    switch (winType) {
        case WindowType::Normal: parent = normalCanvas; break;
        case WindowType::Modal: parent = modalCanvas; break;
        case WindowType::Tips: parent = tipCanvas; break;
        case WindowType::System: parent = systemCanvas; break;
    }
    if (parent) winTransform->SetParent(parent, false);
}
