/*
 * Shows the labels that the bundle behaviour returns each frame as text objects on a layer of
 * their own. Start makes the layer hidden, and Update shows it only while there are labels. Text
 * objects are made as they are needed and then reused from frame to frame, matched to the labels
 * by index.
 */
#include "UI/GuiLabels.h"

#include "SDK/Internal/QuibSDKBundleBehaviour.h"
#include "UI/UIRootTwoD.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

using QuibGames::Bundles::Internal::QuibSDKBundleBehaviour;

void GuiLabels::Start() {
    auto* root = UIRootTwoD::Current();
    // Falls back to this object as the parent when there is no UI root or it has no system canvas.
    engine::GameObject* parent = root && root->systemCanvas ? &root->systemCanvas->gameObject() : &gameObject();
    auto* layer = engine::Engine::Get().world().CreateObject("GuiLabels", parent);
    layer->AddComponent<engine::RectTransform>()->size = {0, 0};
    layer_ = layer;
    layer->SetActive(false);
}

void GuiLabels::Update() {
    engine::GameObject* layer = layer_.get();
    if (!layer) return;
    QuibSDKBundleBehaviour* bundle = QuibSDKBundleBehaviour::_instance.get();
    std::vector<QuibGames::Bundles::Internal::GuiLabel> labels;
    if (bundle) labels = bundle->OnGUI();
    if (layer->activeSelf() != !labels.empty()) layer->SetActive(!labels.empty());
    // Past this point bundle cannot be null, because labels are only ever filled from it.
    if (labels.empty()) return;
    // Repeated each frame, so siblings added later do not cover the labels.
    layer->transform().SetAsLastSibling();
    // The labels' places count from the window's top left corner, in canvas units.
    const glm::vec2 shown = engine::UiHit::CanvasSize(engine::Camera::ScreenSize());
    const glm::vec2 topLeft(-shown.x / 2, shown.y / 2);
    while (texts_.size() < labels.size()) {
        auto* o = engine::Engine::Get().world().CreateObject("Label", layer);
        auto* rect = o->AddComponent<engine::RectTransform>();
        // The pivot is the text's top left corner, so the position set below is where that corner
        // goes.
        rect->pivot = {0, 1};
        auto* text = o->AddComponent<engine::Text>();
        // Size and colour are read once, when the text object is made.
        text->fontSize = bundle->guiFontSize;
        text->color = {bundle->guiColor[0], bundle->guiColor[1], bundle->guiColor[2], bundle->guiColor[3]};
        texts_.emplace_back(text);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::Text* text = texts_[i].get();
        // The handle is empty if the text object has been destroyed; that label is then skipped.
        if (!text) continue;
        const auto& l = labels[i];
        text->text = l.text;
        // Label y grows downwards and canvas y upwards, hence the subtraction. With 750 by 1334
        // units shown, a label at 10, 20 lands at -365, 647.
        text->gameObject().transform().SetLocalPosition({topLeft.x + l.x, topLeft.y - l.y, 0});
        // A line of the style's size, no taller: the frame rate's text shrinks to the width rather
        // than breaking into two lines.
        text->gameObject().GetComponent<engine::RectTransform>()->size = {l.width, std::min(l.height, 1.5f * text->fontSize)};
    }
}
