#pragma once
// The player's switches (music, sound effects, vibration) and volumes. The sound switches and the
// volumes take effect at once on the sound manager, and again whenever it starts.
#include <algorithm>
#include <string_view>

#include "Frame/LocalSave.h"
#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"
#include "Frame/SoundMgr.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = prefkey::Music;
    static constexpr std::string_view VIRATE_KEY = prefkey::Vibrate;
    static constexpr std::string_view SOUND_KEY = prefkey::Sound;
    static constexpr std::string_view MUSIC_VOLUME_KEY = prefkey::MusicVolume;
    static constexpr std::string_view SOUND_VOLUME_KEY = prefkey::SoundVolume;
    static constexpr float kDefaultMusicVolume = 0.6f;
    static constexpr float kDefaultSoundVolume = 1.0f;

    bool OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }
    void SetOpenMusic(bool on) {
        LocalSave::SetBool(MUSIC_KEY, on);
        ApplyToSound();
    }
    bool OpenSound() const { return LocalSave::GetBool(SOUND_KEY, true); }
    void SetOpenSound(bool on) {
        LocalSave::SetBool(SOUND_KEY, on);
        ApplyToSound();
    }
    bool OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }
    void SetOpenVirate(bool on) { LocalSave::SetBool(VIRATE_KEY, on); }

    // Volumes from 0 to 1; a stored value out of range (or not a number) is brought back into it.
    float MusicVolume() const { return Volume(MUSIC_VOLUME_KEY, kDefaultMusicVolume); }
    void SetMusicVolume(float v) {
        LocalSave::SetFloat(MUSIC_VOLUME_KEY, Clamp(v, kDefaultMusicVolume));
        ApplyToSound();
    }
    float SoundVolume() const { return Volume(SOUND_VOLUME_KEY, kDefaultSoundVolume); }
    void SetSoundVolume(float v) {
        LocalSave::SetFloat(SOUND_VOLUME_KEY, Clamp(v, kDefaultSoundVolume));
        ApplyToSound();
    }

    // Sets the sound manager's volumes from the switches (muted when off); nothing without one.
    void ApplyToSound() const {
        if (SoundMgr* sound = SoundMgr::Current(); sound && sound->IsAlive()) ApplyTo(*sound);
    }
    void ApplyTo(SoundMgr& sound) const {
        sound.SetMusicVol(MusicVolume(), !OpenMusic());
        sound.SetSoundVo(SoundVolume(), !OpenSound());
    }

    void Init() {}
    void Clear() {}

private:
    friend Singleton<SettingsMgr>;
    SettingsMgr() = default;
    static float Clamp(float v, float fallback) { return v == v ? std::clamp(v, 0.0f, 1.0f) : fallback; }
    static float Volume(std::string_view key, float fallback) { return Clamp(LocalSave::GetFloat(key, fallback), fallback); }
};
