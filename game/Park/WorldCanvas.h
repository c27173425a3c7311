#pragma once
// A piece of UI that belongs to a place in the park (a building's bubble, the price panel): it is drawn
// and tapped like any screen UI, but stands over its place and moves and scales with the park camera.
// At its start it moves from under its place to the park's UI layer (drawn below the windows, tested
// for taps after them); every frame Place puts it where its place shows through the camera.
#include <glm/glm.hpp>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class WorldCanvas : public engine::Behaviour {
public:
    float worldScale = 0.025f;      // world units one canvas unit covers
    glm::vec3 offset{0.0f};         // from the place, in world units
    // The canvas height (from the middle) its top edge stays at or under: the currency bar's lower
    // edge with a little air, so a panel dragged or zoomed towards the top slides along under the bar
    // instead of going under it.
    float ceiling = 580.0f;
    // In a landscape window the park's panels stand larger than the world around them, so their
    // words stay readable on the short canvas, and slide along under the bar there.
    static constexpr float kLandscapeGrow = 1.4f;
    static constexpr float kLandscapeCeiling = 175.0f;
    void Load(const nlohmann::json& values, std::string& error) override;

    // Leaves the place for the layer under the given name; the place stays its anchor.
    void MoveTo(engine::GameObject* layer, const std::string& name);
    // Stands over the anchor as the camera sees it (no higher than the ceiling), or hides when the anchor is hidden or gone or there
    // is no camera to see it through.
    void Place(const engine::Camera* camera);
    engine::GameObject* anchor() const { return anchor_.get(); }

private:
    engine::Handle<engine::GameObject> anchor_;
};
