/*
 * Fades a dark image in over the screen while LossMarker::Showing() holds and switches it off as
 * soon as it doesn't. Update drives this: Shade() supplies the image, creating it under the normal
 * canvas when there is none, and the opacity follows from the time since start_.
 */
#include "UI/LossShade.h"

#include <algorithm>

#include "UI/LossMarker.h"
#include "UI/UIRootTwoD.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

engine::Image* LossShade::Shade() {
    if (engine::GameObject* o = shade_.get()) return o->GetComponent<engine::Image>();
    auto* root = UIRootTwoD::Current();
    if (!root || !root->normalCanvas) return nullptr;
    engine::GameObject* o = engine::Engine::Get().world().CreateObject("LossShade", &root->normalCanvas->gameObject());
    o->AddComponent<engine::RectTransform>()->size = {8000, 8000};
    auto* image = o->AddComponent<engine::Image>();
    image->color = {0.05f, 0.03f, 0.12f, 0.0f};
    image->raycastTarget = false;  // the board and the buttons still take their taps
    o->SetActive(false);
    shade_ = o;
    return image;
}

float LossShade::Opacity() const {
    const engine::GameObject* o = shade_.get();
    if (!o || !o->activeSelf()) return 0.0f;
    const auto* image = o->GetComponent<engine::Image>();
    return image ? image->color.a : 0.0f;
}

void LossShade::Update() {
    const bool losing = LossMarker::Showing();
    engine::GameObject* o = shade_.get();
    if (!losing) {
        // A negative start_ means no fade is running, so the next loss darkens from zero again.
        start_ = -1.0;
        if (o && o->activeSelf()) o->SetActive(false);
        return;
    }
    engine::Image* image = Shade();
    // Leaving before start_ is set means the fade is timed from the first frame that has an image.
    if (!image) return;
    const double now = engine::Engine::Get().clock().Time();
    if (start_ < 0) start_ = now;
    const float u = static_cast<float>(std::clamp((now - start_) / kDarken, 0.0, 1.0));
    // Halfway through, u is 0.5 and the opacity 0.3 * 0.5 * 1.5 = 0.225, already three quarters of
    // kDarkest.
    image->color.a = kDarkest * u * (2.0f - u);  // quick at first, settling at the end
    // Drawn over the board and the level screen, under the windows.
    engine::GameObject& g = image->gameObject();
    if (!g.activeSelf()) g.SetActive(true);
}
