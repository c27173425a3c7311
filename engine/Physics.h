#pragma once
// Tap targets: box colliders on objects, picked by a ray. An object's layer names what a ray may hit.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {

class World;

class BoxCollider : public Behaviour {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::string layer = "Default";
    void Load(const nlohmann::json& values, std::string& error) override;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    float distance = 0;
    BoxCollider* collider = nullptr;
};

class Physics {
public:
    // The nearest collider hit within maxDistance; an empty layer accepts every layer.
    static std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance,
                                             const std::string& layer = {});
};

}  // namespace engine
