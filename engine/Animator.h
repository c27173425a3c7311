#pragma once
// Animation state machines as data: named clips with lengths and timed events, and triggers that
// switch clips. An event calls the method of that name on the object's behaviours (the clip's
// "EatOver" at the end of eating, say); a clip that does not loop goes back to the default clip.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Keyframes.h"

namespace engine {

struct AnimationEvent {
    double time = 0;  // seconds into the clip
    std::string method;
};

struct AnimationClip {
    std::string name;
    double length = 1.0;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<KeyTrack> tracks;  // what the clip moves (Keyframes.h)
};

class Animator : public Behaviour {
public:
    // Template values: {"defaultClip": "Idle", "clips": [{"name": "Eat", "length": 0.5, "loop": false,
    //   "events": [{"time": 0.5, "method": "EatOver"}], "tracks": [...]}], "triggers": {"Eat": "Eat"}}
    void Load(const nlohmann::json& values, std::string& error) override;
    void Start() override;
    void Update() override;

    // Switches to the trigger's clip from its start; an unknown trigger is logged.
    void SetTrigger(const std::string& trigger);
    const std::string& CurrentClip() const { return current_; }
    double ClipTime() const { return time_; }
    double ClipLength(const std::string& clip) const;
    void AddClip(AnimationClip clip);
    void SetTriggerClip(const std::string& trigger, const std::string& clip) { triggers_[trigger] = clip; }
    void SetDefaultClip(const std::string& clip) { default_ = clip; }
    float speed = 1.0f;
    bool unscaledTime = false;  // UI animations run on while the game is stopped
    // Plays a clip from its start.
    void Play(const std::string& clip);

private:
    void FireEvents(double from, double to);
    void ApplyTracks();
    // Clips live in the map's nodes, which stay put: the current clip is looked up once, when it is
    // played, and the frame loop reads it through this pointer (null when no clip has that name).
    std::map<std::string, AnimationClip> clips_;
    const AnimationClip* clip_ = nullptr;
    std::map<std::string, std::string> triggers_;
    std::string default_;
    std::string current_;
    double time_ = 0;
};

// A particle effect as state: played for its duration (or for ever when looping), stopped at will.
// Drawing it is the renderer's.
class ParticleEffect : public Behaviour {
public:
    static constexpr const char* kPlayMessage = "ParticlePlay";  // sent to its object on every play
    double duration = 1.0;
    bool loop = false;
    bool playOnAwake = false;
    // Drawn simply: this atlas sprite grows and fades over each play.
    std::string sprite, atlas;
    float size = 1.0f;
    void Load(const nlohmann::json& values, std::string& error) override;
    void Awake() override {
        if (playOnAwake) Play();
    }
    void Update() override;
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int playCount = 0;
    double elapsed() const { return elapsed_; }

private:
    bool playing_ = false;
    double elapsed_ = 0;
};

}  // namespace engine
