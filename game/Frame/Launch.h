#pragma once
// The launcher: fixes the process settings when created, starts every manager in a fixed order
// before the first frame, and drives the game logic each frame.
#include <string_view>

#include "Frame/Singleton.h"

class Launch : public SingletonMonoBehavior<Launch> {
public:
    static constexpr std::string_view TypeName = "Launch";

    void Awake() override;  // the settings step; the launcher skips the duplicate check
    void Start() override { InitClient(); }
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;

    void InitClient();
    void InitLogic();
};
