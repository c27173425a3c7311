#pragma once
// Says why a button does nothing: a tap on it while it is greyed (not interactable) shows the toast
// with this key's text, so a player is never left tapping a dead control.
#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"

class DisabledTip : public engine::Behaviour {
public:
    std::string key;
    std::vector<std::any> values;  // for the key's {0}, {1}, ... when the reason names a number
    void Load(const nlohmann::json& values, std::string& error) override;
    // The toast with the reason; nothing when no key is set.
    void Explain() const;
};
