#pragma once
// A text label of the UI: the string it shows, its colour and size. Drawing and layout belong to
// the renderer; this is the label's state.
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

class Text : public Behaviour, public Fadeable {
public:
    std::string text;
    glm::vec4 color{1.0f};
    int fontSize = 36;

    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    void Load(const nlohmann::json& values, std::string& error) override;
};

}  // namespace engine
