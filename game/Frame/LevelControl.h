#pragma once
// A scene control that sets the stored level, for testing levels from a scene.
#include <string_view>

#include "engine/Component.h"

#include "Frame/PrefKeys.h"

class LevelControl : public engine::Behaviour {
public:
    static constexpr std::string_view LEVEL = prefkey::Level;
    void DoSomething();
    void Load(const nlohmann::json& values, std::string& error) override;

    int myInt = 0;
};
