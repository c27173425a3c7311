/*
 * Finds the nearest box collider along a ray by testing each enabled one in its own local space. A
 * box's center and size, read from JSON, are in that space, so the object's transform places,
 * turns and scales it. Hit points go back to world space before distances are compared.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonValues.h"
#include "engine/World.h"

namespace engine {

void BoxCollider::Load(const nlohmann::json& v, std::string& error) {
    ReadVec3(v, "center", center, error);
    ReadVec3(v, "size", size, error);
    if (auto it = v.find("layer"); it != v.end() && it->is_string()) layer = it->get<std::string>();
}

std::optional<RaycastHit> Physics::Raycast(const World& world, const Ray& ray, float maxDistance, const std::string& layer) {
    std::optional<RaycastHit> best;
    for (auto* box : world.FindObjectsOfType<BoxCollider>()) {
        if (!box->enabled() || (!layer.empty() && box->layer != layer)) continue;
        // Slab test in the collider's local space.
        glm::mat4 toLocal = box->transform().WorldToLocal();
        glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - box->center;
        // w = 0 keeps the object's position out of the direction. It is not normalized again, so t
        // values of differently scaled boxes cannot be compared.
        glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
        glm::vec3 half = box->size * 0.5f;
        // Starting tmin at 0 drops boxes behind the ray; a ray that starts inside a box hits at
        // its own origin.
        float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            if (std::abs(d[i]) < 1e-8f) {
                if (o[i] < -half[i] || o[i] > half[i]) miss = true;
                continue;
            }
            // With half 0.5, o -2 and d 1, the ray is inside this slab from t 1.5 to 2.5.
            float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) miss = true;
        }
        if (miss) continue;
        // Distances are measured in world units along the ray.
        glm::vec3 localHit = o + d * tmin + box->center;
        glm::vec3 worldHit = box->transform().TransformPoint(localHit);
        float dist = glm::length(worldHit - ray.origin);
        if (dist > maxDistance) continue;
        if (!best || dist < best->distance) best = RaycastHit{worldHit, dist, box};
    }
    return best;
}

}  // namespace engine
