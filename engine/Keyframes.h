#pragma once
// Keyframed tracks of an animation clip: a child of the animated object (by path) has its local
// position, Euler angles, scale, colour (every shape on it) or active flag set from the keys at
// the clip's time, so a clip in content can move, turn, grow, tint and show things, besides firing
// its events. Between two keys the value runs straight ("linear") or eased in and out ("smooth");
// before the first key it is the first, after the last the last. The active flag steps.
//
//   "tracks": [{"path": "Hand", "property": "position", "ease": "smooth",
//               "keys": [[0, [0, 1, 0]], [0.5, [0, 0.4, 0]]]}]
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;

struct KeyTrack {
    enum class Property { Position, Rotation, Scale, Color, Active };
    std::string path;  // from the animated object; empty for itself
    Property property = Property::Position;
    bool smooth = false;
    std::vector<std::pair<double, glm::vec4>> keys;  // by time
    Handle<GameObject> target;                       // found at the first use

    // The value at that time.
    glm::vec4 Sample(double time) const;
};

// Reads a clip's "tracks"; a faulty track is left out with error set (naming it), the others kept.
void ReadKeyTracks(const nlohmann::json& tracks, std::vector<KeyTrack>& out, std::string& error);
// Sets every track's value at that time on its object under root (a missing object is skipped).
void ApplyKeyTracks(GameObject& root, std::vector<KeyTrack>& tracks, double time);

}  // namespace engine
