#pragma once
// What a scene object looks like in the 3D view: a simple lit shape in a colour, or a sprite (a
// drawing of an atlas page or a drawn shape) on a quad that faces the camera.
#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Cone, Billboard };

// Data the renderer reads, with no frame hooks: a plain component, so the per-frame behaviour walk
// never visits the many shapes of a board.
class MeshRenderer : public Component, public Fadeable {
public:
    bool enabled = true;
    // Enabled and on an object that is active in the hierarchy.
    bool IsShown() const;
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};    // in the object's space, before its scale
    glm::vec3 offset{0.0f};  // the shape's centre in the object's space
    glm::vec4 color{1.0f};
    std::string sprite, atlas;  // for a billboard

    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    void Load(const nlohmann::json& values, std::string& error) override;
    static bool ParseShape(const std::string& name, MeshShape& out);
};

}  // namespace engine
