/*
 * Plays named clips on a game object: a clock moves through the current clip, its key tracks are
 * applied at that time, and its events are sent to the object as messages. Play, reached directly,
 * from a trigger or at the end of a clip that does not loop, sets the clip and resets the time,
 * and Update carries on from there. An event may itself switch the clip, so the code checks after
 * sending whether the clip is still the same. Particle effects keep simpler state here: a playing
 * flag and the time elapsed.
 */
#include "engine/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// A "clips" value that is not an array ends the load before triggers and defaults are read, while
// a clip without a name is skipped and the rest still load. Absent keys keep the values already
// set.
void Animator::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("clips"); it != v.end()) {
        if (!it->is_array()) {
            error = "\"clips\" must be an array";
            return;
        }
        for (auto& c : *it) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
                error = "every clip needs a \"name\"";
                continue;
            }
            AnimationClip clip;
            clip.name = c["name"].get<std::string>();
            clip.length = c.value("length", clip.length);
            clip.loop = c.value("loop", clip.loop);
            if (auto ev = c.find("events"); ev != c.end() && ev->is_array())
                for (auto& e : *ev)
                    if (e.is_object() && e.contains("method") && e["method"].is_string())
                        clip.events.push_back({e.value("time", 0.0), e["method"].get<std::string>()});
            if (auto tr = c.find("tracks"); tr != c.end()) ReadKeyTracks(*tr, clip.tracks, error);
            AddClip(std::move(clip));
        }
    }
    if (auto it = v.find("triggers"); it != v.end() && it->is_object())
        for (auto& [trigger, clip] : it->items())
            if (clip.is_string()) triggers_[trigger] = clip.get<std::string>();
    default_ = v.value("defaultClip", default_);
    speed = v.value("speed", speed);
    unscaledTime = v.value("unscaledTime", unscaledTime);
}

// A clip asked for before Start keeps playing; the default only fills an empty state.
void Animator::Start() {
    if (current_.empty() && !default_.empty()) Play(default_);
}

double Animator::ClipLength(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0 : it->second.length;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    if (it == triggers_.end()) {
        Log::Error("Animator on " + gameObject().Path() + ": no trigger " + trigger);
        return;
    }
    Play(it->second);
}

// The name is copied first because the clip is moved from. Replacing a clip assigns into the same
// map node, so clip_ stays valid. If Play was asked for this name before it existed, clip_ is null
// and is bound here, with the time still at 0.
void Animator::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    clips_[name] = std::move(clip);
    if (!clip_ && name == current_) clip_ = &clips_[name];
}

// current_ takes the name even when no such clip exists, which lets AddClip bind it later. Tracks
// are applied at once, so the first pose does not wait for the next Update.
void Animator::Play(const std::string& clip) {
    current_ = clip;
    time_ = 0;
    auto it = clips_.find(clip);
    clip_ = it == clips_.end() ? nullptr : &it->second;
    if (!clip_) Log::Error("Animator on " + gameObject().Path() + ": no clip " + clip);
    ApplyTracks();
    // Events at time 0 fire at once.
    FireEvents(-1.0, 0.0);
}

void Animator::ApplyTracks() {
    if (clip_ && !clip_->tracks.empty())
        ApplyKeyTracks(gameObject(), const_cast<AnimationClip*>(clip_)->tracks, std::min(time_, clip_->length));
}

// Sends the events in the interval (from, to]. Leaving out the start means frames that share an
// endpoint fire an event once: one at 0.5 fires in the step 0.48 to 0.50 and not in 0.50 to 0.52.
void Animator::FireEvents(double from, double to) {
    const AnimationClip* clip = clip_;
    if (!clip) return;
    // By index, re-reading the count: a receiver may add a clip of the same name meanwhile.
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const AnimationEvent& e = clip->events[i];
        if (e.time > from && e.time <= to) {
            if (!gameObject().SendMessage(e.method))
                Log::Error("Animator on " + gameObject().Path() + ": nothing receives the event " + e.method);
            if (clip_ != clip) return;  // an event switched the clip
        }
    }
}

void Animator::Update() {
    const AnimationClip* playing = clip_;
    if (!playing) return;
    const AnimationClip& clip = *playing;
    double before = time_;
    auto& clock = Engine::Get().clock();
    time_ += (unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()) * speed;
    if (time_ < clip.length) ApplyTracks();
    FireEvents(before, std::min(time_, clip.length));
    // After a switch time_ belongs to the new clip, so the end handling below must not touch it.
    if (clip_ != playing) return;
    if (time_ >= clip.length) {
        // The leftover time carries into the next pass: at length 0.5, a step from 0.48 to 0.52
        // fires up to 0.5, wraps to 0.02, then fires from the start to 0.02. A zero length is kept
        // out because fmod by 0 gives NaN.
        if (clip.loop && clip.length > 0) {
            time_ = std::fmod(time_, clip.length);
            ApplyTracks();
            FireEvents(-1.0, time_);
        } else if (!default_.empty() && default_ != clip.name) {
            Play(default_);
        } else {
            // The default clip itself, or any clip when there is no default, holds its last pose.
            // With time_ at the length, the next step's interval is empty and the end events do
            // not fire again.
            time_ = clip.length;
            ApplyTracks();
        }
    }
}

void ParticleEffect::Load(const nlohmann::json& v, std::string&) {
    duration = v.value("duration", duration);
    loop = v.value("loop", loop);
    playOnAwake = v.value("playOnAwake", playOnAwake);
    if (auto it = v.find("sprite"); it != v.end() && it->is_string()) sprite = it->get<std::string>();
    if (auto it = v.find("atlas"); it != v.end() && it->is_string()) atlas = it->get<std::string>();
    if (auto it = v.find("size"); it != v.end() && it->is_number()) size = it->get<float>();
}

// Playing again restarts a running effect. The state is set before the message goes out, so a
// receiver already sees the effect as playing.
void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0;
    ++playCount;
    gameObject().SendMessage(kPlayMessage);  // for whatever goes with the effect (its sound, say)
}

void ParticleEffect::Update() {
    if (!playing_) return;
    elapsed_ += Engine::Get().clock().DeltaTime();
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
