#pragma once
// Spins its object: local Euler angles grow by speed (degrees per second) every frame.
#include <glm/glm.hpp>

#include "engine/Component.h"

class RotateProxy : public engine::Behaviour {
public:
    glm::vec3 speed{0.0f};
    void Update() override;
    void Load(const nlohmann::json& values, std::string& error) override;
};
