/*
 * Declares the sound manager, a scene component that keeps one audio source for music and one for
 * effects.
 */
#pragma once
// Music and sound effects by name, with a short cooldown per effect.
#include <string>
#include <unordered_map>

#include "Frame/Singleton.h"
#include "engine/Audio.h"

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    static constexpr std::string_view TypeName = "SoundMgr";

    void Start() override;
    void PlayMusic(const std::string& name);
    double GetMusicLength() const;
    void PlaySound(const std::string& name);
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    // Both sources stay null until EnsureSources has run.
    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* bgSource = nullptr;
    // Clock time of the last accepted PlaySound by name, noted even when no clip is found.
    std::unordered_map<std::string, double> playRecord;
    float playCD = 0.1f;

private:
    void EnsureSources();
};
