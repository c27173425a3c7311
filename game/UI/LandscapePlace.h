#pragma once
// Where a control stands in a landscape window. Upright, the controls sit in the 750 x 1334 column;
// a window wider than tall lays them out on its own 1200 x 675 canvas instead, so a control that
// sat at the column's top or bottom gets a place along the short canvas's edges, and a window's
// body is fitted into the height under the currency bar. The upright place comes back when the
// window stands upright again.
#include <glm/glm.hpp>
#include <optional>

#include "engine/Component.h"

class LandscapePlace : public engine::Behaviour {
public:
    // The landscape canvas's room for a window's body: the whole height less a margin (the currency
    // bar stands at the right edge, beside any window's body).
    static constexpr float kBodyTop = 327.0f;
    static constexpr float kBodyBottom = -327.0f;
    // The local position in landscape (x, y); none keeps the upright one.
    std::optional<glm::vec2> position;
    // The local scale in landscape.
    float scale = 1.0f;
    // A body to fit: its lowest and highest local y (unscaled). In landscape it is shrunk, never
    // grown, to the room between kBodyBottom and kBodyTop and centred there (this sets the position's
    // y and the scale; an x from "position" still applies).
    std::optional<glm::vec2> fit;
    // The rectangle's size in landscape (a backdrop that covers the canvas, say); none keeps it.
    std::optional<glm::vec2> size;
    void Load(const nlohmann::json& values, std::string& error) override;
    void OnEnable() override { Update(); }
    void Update() override;
    // Whether the control stands in its landscape place now.
    bool Turned() const { return turned_; }

private:
    bool turned_ = false;
    glm::vec3 uprightPosition_{0.0f};
    glm::vec3 uprightScale_{1.0f};
    glm::vec2 uprightSize_{0.0f};
};
