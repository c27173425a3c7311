/*
 * Turns sound names read from JSON into playback when the object becomes active, when a method
 * message reaches it and when a subscribed game message arrives. Load fills the names and the
 * cues, OnEnable subscribes to the message types found in the cues, and OnCue plays those whose
 * value the payload carries. Load has to come before OnEnable, because cues added later get no
 * subscription until the next enable.
 */
#include "UI/SoundProxy.h"

#include <nlohmann/json.hpp>

#include "Data/GameTypes.h"
#include "Frame/SoundMgr.h"
#include "Logic/CurrencyMgr.h"

namespace {

void Play(const std::string& sound) {
    if (sound.empty()) return;
    // Without a living manager the sound is dropped, not kept for later.
    if (SoundMgr* mgr = SoundMgr::Current(); mgr && mgr->IsAlive()) mgr->PlaySound(sound);
}

// A missing key is a success and leaves the field as it was; only a value that is not a string
// returns false, which makes Load stop.
bool ReadName(const nlohmann::json& values, const char* key, std::string& into, std::string& error) {
    auto it = values.find(key);
    if (it == values.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a sound name";
        return false;
    }
    into = it->get<std::string>();
    return true;
}

template <typename E>
bool CarriesEnum(const std::any& v, const std::string& value) {
    // The pointer form of any_cast gives null for another held type instead of throwing, so
    // payload values can be tried against one type after the other.
    const E* e = std::any_cast<E>(&v);
    return e && enums::EqualsIgnoreCase(enums::NameOf(*e), value);
}

}  // namespace

void SoundProxy::Load(const nlohmann::json& values, std::string& error) {
    if (!ReadName(values, "click", click, error) || !ReadName(values, "enable", enable, error) ||
        !ReadName(values, "music", music, error))
        return;
    if (auto it = values.find("events"); it != values.end()) {
        if (!it->is_object()) {
            error = "\"events\" must map event names to sound names";
            return;
        }
        for (auto& [event, sound] : it->items()) {
            if (!sound.is_string()) {
                error = "the event \"" + event + "\" must name a sound";
                return;
            }
            events[event] = sound.get<std::string>();
        }
    }
    if (auto it = values.find("messages"); it != values.end()) {
        if (!it->is_object()) {
            error = "\"messages\" must map message names to sound names";
            return;
        }
        for (auto& [key, sound] : it->items()) {
            std::string name = key, value;
            // Only the first slash splits: "AddPropNum/Switch" becomes the name "AddPropNum" and
            // the value "Switch".
            if (auto slash = key.find('/'); slash != std::string::npos) {
                name = key.substr(0, slash);
                value = key.substr(slash + 1);
            }
            auto type = enums::Parse<SendType>(name);
            // A type that parses but has no name is refused as well, so each cue kept refers to a
            // named message.
            if (!type || enums::NameOf(*type).empty()) {
                error = "no message named \"" + name + "\"";
                return;
            }
            if (!sound.is_string()) {
                error = "the message \"" + key + "\" must name a sound";
                return;
            }
            cues.push_back({*type, value, sound.get<std::string>()});
        }
    }
}

void SoundProxy::OnEnable() {
    subs_.clear();
    std::vector<SendType> types;
    // Cues of one type share a single subscription. OnCue already goes through all the cues, so a
    // second listener for the type would play each match twice.
    for (auto& c : cues)
        if (std::find(types.begin(), types.end(), c.type) == types.end()) types.push_back(c.type);
    for (SendType t : types)
        subs_.push_back(Send::Listen(t, this, "SoundProxy", [this, t](const Payload& p) { OnCue(t, p); }));
    if (!music.empty())
        if (SoundMgr* mgr = SoundMgr::Current(); mgr && mgr->IsAlive()) {
            // A screen that comes back keeps its music running rather than starting it over.
            bool same = mgr->bgSource && mgr->bgSource->clip && mgr->bgSource->clip->name == music &&
                        mgr->bgSource->isPlaying();
            if (!same) mgr->PlayMusic(music);
        }
    Play(enable);
}

void SoundProxy::OnDisable() { subs_.clear(); }

bool SoundProxy::OnMessage(const std::string& method) {
    // The result says whether this object names a sound for the method, not whether one was heard:
    // a click with a sound set returns true even when no manager can play it.
    if (method == kClickMessage) {
        Play(click);
        return !click.empty();
    }
    auto it = events.find(method);
    if (it == events.end()) return false;
    Play(it->second);
    return true;
}

void SoundProxy::OnCue(SendType type, const Payload& payload) {
    for (auto& c : cues)
        if (c.type == type && (c.value.empty() || Carries(payload, c.value))) Play(c.sound);
}

bool SoundProxy::Carries(const Payload& payload, const std::string& value) {
    for (const std::any& v : payload) {
        if (CarriesEnum<PropType>(v, value)) return true;
        if (const CurrencyType* c = std::any_cast<CurrencyType>(&v))
            if (enums::EqualsIgnoreCase(*c == CurrencyType::Gold ? "Gold" : "Diamond", value)) return true;
        // Whole numbers are compared as text, so 5 matches "5" but not "05".
        if (const int* i = std::any_cast<int>(&v); i && std::to_string(*i) == value) return true;
    }
    return false;
}
