/*
 * Reads a renderer's fields from JSON and tells whether it is to be drawn. Load fills the fields
 * in a fixed order, using ParseShape for the shape name, and a field not reached keeps its earlier
 * value.
 */
#include "engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonValues.h"

namespace engine {

bool MeshRenderer::IsShown() const { return enabled && gameObject().activeInHierarchy(); }

// Leaves out untouched when the name is unknown, so Load keeps the previous shape.
bool MeshRenderer::ParseShape(const std::string& name, MeshShape& out) {
    if (name == "box") out = MeshShape::Box;
    else if (name == "sphere") out = MeshShape::Sphere;
    else if (name == "cylinder") out = MeshShape::Cylinder;
    else if (name == "cone") out = MeshShape::Cone;
    else if (name == "billboard") out = MeshShape::Billboard;
    else return false;
    return true;
}

void MeshRenderer::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("shape"); it != v.end()) {
        if (!it->is_string() || !ParseShape(it->get<std::string>(), shape))
            error = "\"shape\" must be box, sphere, cylinder, cone or billboard";
    }
    // The first reader to return false ends the load, leaving sprite and atlas as they were. A bad
    // shape only sets the error and reading goes on.
    if (!ReadVec3(v, "size", size, error) || !ReadVec3(v, "offset", offset, error) ||
        !ReadColor(v, "color", color, error))
        return;
    if (auto it = v.find("sprite"); it != v.end() && it->is_string()) sprite = it->get<std::string>();
    if (auto it = v.find("atlas"); it != v.end() && it->is_string()) atlas = it->get<std::string>();
}

}  // namespace engine
