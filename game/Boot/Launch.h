#pragma once
// The launcher: fixes the process settings when created, starts every manager in a fixed order
// before the first frame, and drives the game logic each frame.
#include <string_view>

#include "Frame/Singleton.h"

class Launch : public SingletonMonoBehavior<Launch> {
public:
    static constexpr std::string_view TypeName = "Launch";
    // The tip shown once when progress cannot be stored (a key of the translation table).
    static constexpr std::string_view kNotSavingTip = "Progress is not being saved";
    // The tip shown once when the save could not be read and a new game started; {0} is the name it
    // was kept under.
    static constexpr float kSetAsideTipSeconds = 6;  // a longer line, to be read to its end
    static constexpr std::string_view kSetAsideTip = "The save could not be read. It was kept as {0} and a new game started.";

    void Awake() override;  // the settings step; the launcher skips the duplicate check
    void Start() override { InitClient(); }
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;

    void InitClient();
    void InitLogic();
    void TellIfNotSaving();
    void TellIfSetAside();

private:
    bool toldNotSaving_ = false;
    bool toldSetAside_ = false;
};
