/*
 * Builds a hidden full-screen cover once, then mirrors the ad network's state onto it every frame.
 * Start() creates the objects and keeps handles to them; Update() polls the network, shows or
 * hides the cover and refreshes its texts. The overlay keeps no advertisement state of its own:
 * the close button only asks the network to end, and the cover goes when a later poll finds
 * nothing showing.
 */
#include "UI/AdOverlay.h"

#include <cmath>
#include <string>

#include "Data/RefLanguage.h"
#include "SDK/Services/AdNetwork.h"
#include "UI/UIRootTwoD.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
engine::GameObject* Panel(engine::GameObject* parent, const char* name, glm::vec2 size, glm::vec3 pos, glm::vec4 color) {
    auto* o = engine::Engine::Get().world().CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<engine::RectTransform>()->size = size;
    o->AddComponent<engine::Image>()->color = color;
    return o;
}
engine::Text* Label(engine::GameObject* parent, const char* text, int size, glm::vec2 box, glm::vec3 pos) {
    auto* o = engine::Engine::Get().world().CreateObject("Label", parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<engine::RectTransform>()->size = box;
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}
}  // namespace

void AdOverlay::Start() {
    auto* root = UIRootTwoD::Current();
    // Without a UI root or its system canvas the cover hangs under this object instead.
    engine::GameObject* layer = root && root->systemCanvas ? &root->systemCanvas->gameObject() : &gameObject();
    // Opaque and wider than any window, so nothing of the game shows or takes a tap through it.
    engine::GameObject* cover = Panel(layer, "AdOverlay", {8000, 8000}, {0, 0, 0}, {0.08f, 0.08f, 0.12f, 1.0f});
    cover_ = cover;
    auto* icon = Panel(cover, "icon", {200, 200}, {0, 260, 0}, {1, 1, 1, 1});
    icon->GetComponent<engine::Image>()->sprite = "Ad";
    icon->GetComponent<engine::Image>()->atlas = "UI";
    icon->GetComponent<engine::Image>()->raycastTarget = false;
    title_ = Label(cover, "", 56, {700, 90}, {0, 100, 0});
    countdown_ = Label(cover, "", 40, {700, 70}, {0, 0, 0});
    auto* close = Panel(cover, "btnClose", {340, 96}, {180, 580, 0}, {0.9f, 0.35f, 0.35f, 1.0f});
    close_ = close;
    closeLabel_ = Label(close, "", 30, {320, 90}, {0, 0, 0});
    // CanSkip() is asked again at the click, since the button's visibility is only as fresh as the
    // last Update().
    close->AddComponent<engine::Button>()->AddListener([] {
        auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
        if (ads.CanSkip()) ads.CloseEarly();
    });
    close->SetActive(false);
    cover->SetActive(false);
}

void AdOverlay::Update() {
    engine::GameObject* cover = cover_.get();
    // The cover belongs to another object's layer and may be gone before this component is.
    if (!cover) return;
    auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
    bool showing = ads.IsShowing();
    if (cover->activeSelf() != showing) cover->SetActive(showing);
    if (!showing) return;
    // Repeated on each showing frame, so a sibling added to the layer meanwhile does not end up
    // after the cover.
    cover->transform().SetAsLastSibling();
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only once no time is left.
    int left = static_cast<int>(std::ceil(ads.SecondsLeft()));
    if (engine::Text* title = title_.get()) title->text = RefLanguage::GetValue("Advertisement");
    if (engine::Text* close = closeLabel_.get()) close->text = RefLanguage::GetValue("Close: no reward");
    // The close button appears after the advertisement's minimum time on screen.
    if (engine::GameObject* close = close_.get(); close && close->activeSelf() != ads.CanSkip())
        close->SetActive(ads.CanSkip());
    if (engine::Text* countdown = countdown_.get())
        countdown->text = RefLanguage::GetValueParam("Reward in {0} s", {left});
}
