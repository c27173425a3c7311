#pragma once
// The player's music and vibration switches.
#include <string_view>

#include "Frame/LocalSave.h"
#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = prefkey::Music;
    static constexpr std::string_view VIRATE_KEY = prefkey::Vibrate;

    bool OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }
    void SetOpenMusic(bool on) { LocalSave::SetBool(MUSIC_KEY, on); }
    bool OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }
    void SetOpenVirate(bool on) { LocalSave::SetBool(VIRATE_KEY, on); }

    void Init() {}
    void Clear() {}

private:
    friend Singleton<SettingsMgr>;
    SettingsMgr() = default;
};
