#pragma once
// The settings: music, sound effects and vibration switches, the language, fullscreen; in a level
// also back to it or leave it. Reached from the home screen and from every level.
#include <string_view>

#include "UI/WindowMgr.h"
#include "engine/Text.h"
#include "engine/UI.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view TypeName = "SettingWindow";
    // The sound-effects switch, stored beside the music and vibration switches.
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    engine::Button* btnClose = nullptr;
    engine::Button* btnExit = nullptr;
    engine::GameObject* giveUpCost = nullptr;  // the heart giving up keeps
    engine::Button* btnMusic = nullptr;
    engine::Button* btnSound = nullptr;
    engine::Button* btnVibrate = nullptr;
    engine::Button* btnLanguage = nullptr;
    engine::Button* btnFullscreen = nullptr;
    engine::Text* txtClose = nullptr;
    engine::Text* txtMusic = nullptr;
    engine::Text* txtSound = nullptr;
    engine::Text* txtVibrate = nullptr;
    engine::Text* txtLanguage = nullptr;
    engine::Text* txtFullscreen = nullptr;
    void InitCtrl() override;
    void OnPreOpen() override { Fresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    // Shows every switch as it stands; leaving is offered only inside a level.
    void Fresh();
    void OnCloseClick() { CloseWindow(); }
    void OnExitClick();
    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();
    // The next language of the table, in its order (after the last comes the first).
    void OnLanguageClick();
    void OnFullscreenClick();
    // What leaving a level does while the screen is covered (also the fail screen's exit).
    static void LeaveLevel();
};
