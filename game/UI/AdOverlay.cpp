#include "UI/AdOverlay.h"

#include <cmath>
#include <string>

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
    engine::GameObject* layer = root && root->systemCanvas ? &root->systemCanvas->gameObject() : &gameObject();
    engine::GameObject* cover = Panel(layer, "AdOverlay", {750, 3000}, {0, 0, 0}, {0.08f, 0.08f, 0.12f, 0.96f});
    cover_ = cover;
    Label(cover, "Advertisement", 56, {700, 90}, {0, 120, 0});
    countdown_ = Label(cover, "", 40, {700, 70}, {0, 20, 0});
    auto* close = Panel(cover, "btnClose", {120, 120}, {290, 560, 0}, {0.9f, 0.35f, 0.35f, 1.0f});
    Label(close, "X", 56, {120, 120}, {0, 0, 0});
    close->AddComponent<engine::Button>()->AddListener(
        [] { QuibGames::Bundles::Services::AdNetwork::Instance().CloseEarly(); });
    cover->SetActive(false);
}

void AdOverlay::Update() {
    engine::GameObject* cover = cover_.get();
    if (!cover) return;
    auto& ads = QuibGames::Bundles::Services::AdNetwork::Instance();
    bool showing = ads.IsShowing();
    if (cover->activeSelf() != showing) cover->SetActive(showing);
    if (!showing) return;
    cover->transform().SetAsLastSibling();
    int left = static_cast<int>(std::ceil(ads.SecondsLeft()));
    if (engine::Text* countdown = countdown_.get()) countdown->text = "The game goes on in " + std::to_string(left) + " s";
}
