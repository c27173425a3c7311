/*
 * Turns a clip's JSON tracks into KeyTracks and writes their sampled values onto objects.
 * ReadKeyTracks hands each entry to ReadTrack, which keeps a track only if it has at least one key
 * and its times never go backwards; Sample's search relies on that order. ApplyKeyTracks then
 * resolves each track's object, remembers it in the track's target and sets the value for the
 * given time. A value travels as a vec4 whatever the property, and the switch at the end takes the
 * components it needs.
 */
#include "engine/Keyframes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"

namespace engine {
namespace {
struct PropertyName {
    const char* name;
    KeyTrack::Property property;
    size_t count;  // numbers in a key's value
};
constexpr PropertyName kProperties[] = {{"position", KeyTrack::Property::Position, 3},
                                        {"rotation", KeyTrack::Property::Rotation, 3},
                                        {"scale", KeyTrack::Property::Scale, 3},
                                        {"color", KeyTrack::Property::Color, 4},
                                        {"active", KeyTrack::Property::Active, 1}};

// Stops at the first fault: the comma expression stores the message in why, then yields false. The
// track may be half filled by then, so the caller must drop it.
bool ReadTrack(const nlohmann::json& t, KeyTrack& track, std::string& why) {
    if (!t.is_object()) return why = "must be an object", false;
    if (auto p = t.find("path"); p != t.end()) {
        if (!p->is_string()) return why = "\"path\" must be text", false;
        track.path = p->get<std::string>();
    }
    auto prop = t.find("property");
    // Stays null when the property is missing, not text or unknown, so one check below covers all
    // three.
    const PropertyName* kind = nullptr;
    if (prop != t.end() && prop->is_string())
        for (const auto& k : kProperties)
            if (*prop == k.name) kind = &k;
    if (!kind) return why = "\"property\" must be position, rotation, scale, color or active", false;
    track.property = kind->property;
    if (auto e = t.find("ease"); e != t.end()) {
        if (*e == "smooth")
            track.smooth = true;
        else if (*e != "linear")
            return why = "\"ease\" must be linear or smooth", false;
    }
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty()) return why = "\"keys\" must be a list of [time, value]", false;
    for (const auto& k : *keys) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return why = "every key must be [time, value]", false;
        // Starting from ones gives a colour of three numbers full alpha: [1, 0, 0] is stored as
        // (1, 0, 0, 1).
        glm::vec4 value(1.0f);
        const nlohmann::json& v = k[1];
        // Lets an active key be a bare number or boolean, true becoming 1; a list of one number
        // passes through the next branch.
        if (kind->count == 1 && (v.is_number() || v.is_boolean())) {
            value.x = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
        } else if (v.is_array() && (v.size() == kind->count || (kind->count == 4 && v.size() == 3)) &&
                   std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
            for (size_t i = 0; i < v.size(); ++i) value[static_cast<int>(i)] = v[i].get<float>();
        } else {
            return why = std::string("a ") + kind->name + " key needs " + std::to_string(kind->count) + " numbers", false;
        }
        double time = k[0].get<double>();
        // Equal times are allowed and make a jump: with values B and C both at time 1, Sample
        // gives B at 1 and moves on from C just after it.
        if (!track.keys.empty() && time < track.keys.back().first) return why = "keys must be in time order", false;
        track.keys.emplace_back(time, value);
    }
    return true;
}
}  // namespace

glm::vec4 KeyTrack::Sample(double time) const {
    if (keys.empty()) return glm::vec4(0.0f);
    // Also ensures that time lies after the first key in the loop, so keys[i - 1] is always a key
    // already passed.
    if (time <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        // Stops at the first key at or after time, which leaves time above t0 and at most t1.
        if (time > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        // A flag holds the earlier key until t1 is reached: with 1 at time 0 and 0 at time 2, it
        // reads 1 at 1.9 and 0 at 2.
        if (property == Property::Active || t1 <= t0) return time < t1 ? v0 : v1;
        float f = static_cast<float>((time - t0) / (t1 - t0));
        // Flattens the slope at both keys while 0, 0.5 and 1 stay where they are; 0.25 becomes
        // 0.0625 * 2.5 = 0.156.
        if (smooth) f = f * f * (3.0f - 2.0f * f);
        return v0 + (v1 - v0) * f;
    }
    return keys.back().second;
}

// Appends to out without clearing it. The error is written only on a fault and counts tracks from
// 0; with several faulty tracks, the last one is named.
void ReadKeyTracks(const nlohmann::json& tracks, std::vector<KeyTrack>& out, std::string& error) {
    if (!tracks.is_array()) {
        error = "\"tracks\" must be a list";
        return;
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        KeyTrack track;
        std::string why;
        if (ReadTrack(tracks[i], track, why))
            out.push_back(std::move(track));
        else
            error = "track " + std::to_string(i) + ": " + why;
    }
}

void ApplyKeyTracks(GameObject& root, std::vector<KeyTrack>& tracks, double time) {
    for (KeyTrack& track : tracks) {
        // Reads as null before the first use and again once the object is destroyed or starts a
        // new tenure, so the path is then searched anew. A target that is still current is used
        // even if a later call passes another root.
        GameObject* o = track.target.get();
        if (!o) {
            o = track.path.empty() ? &root : root.Find(track.path);
            // The target stays empty, so an object that appears later is picked up by a later
            // call.
            if (!o) continue;
            track.target = o;
        }
        const glm::vec4 v = track.Sample(time);
        Transform& t = o->transform();
        switch (track.property) {
            case KeyTrack::Property::Position: t.SetLocalPosition(glm::vec3(v)); break;
            case KeyTrack::Property::Rotation: t.SetLocalEulerAngles(glm::vec3(v)); break;
            case KeyTrack::Property::Scale: t.SetLocalScale(glm::vec3(v)); break;
            case KeyTrack::Property::Color:
                o->ForEachComponent<MeshRenderer>([&](MeshRenderer* m) { m->color = v; });
                break;
            case KeyTrack::Property::Active:
                // Above 0.5 means active. SetActive is called only when the flag differs, not at
                // every sample.
                if (o->activeSelf() != (v.x > 0.5f)) o->SetActive(v.x > 0.5f);
                break;
        }
    }
}

}  // namespace engine
