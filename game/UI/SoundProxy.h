#pragma once
// The sounds content gives an object, played through the sound manager (with its cooldown):
//   {"type": "SoundProxy",
//    "click": "tap",                          a button of this object or below it is clicked
//    "enable": "level_won",                   the object becomes active (a window opens, an icon spawns)
//    "music": "music_home",                   the music started when the object becomes active
//    "events": {"ParticlePlay": "coin_fly"},  an animation event or effect of this object
//    "messages": {"OnAnimalEat": "food_arrive", "AddPropNum/Switch": "booster_switch"}}
// A message key may name a value of the message after a slash: it then plays only for messages that
// carry that value (a booster or currency by name, or a whole number). Messages are heard while the
// object is active. The nearest object up from a clicked button that names a click sound plays it.
#include <map>
#include <string>
#include <vector>

#include "Frame/Send.h"
#include "engine/Component.h"
#include "engine/UI.h"

class SoundProxy : public engine::Behaviour {
public:
    static constexpr const char* kClickMessage = engine::Button::kClickMessage;

    std::string click, enable, music;
    std::map<std::string, std::string> events;
    struct Cue {
        SendType type;
        std::string value;  // empty: any message of the type
        std::string sound;
    };
    std::vector<Cue> cues;

    void Load(const nlohmann::json& values, std::string& error) override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnMessage(const std::string& method) override;

    // Whether the message's values carry `value` by the names above.
    static bool Carries(const Payload& payload, const std::string& value);

private:
    void OnCue(SendType type, const Payload& payload);
    std::vector<Subscription> subs_;
};
