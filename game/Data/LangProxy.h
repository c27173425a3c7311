#pragma once
// Keeps a text label translated: re-applies its key whenever the language changes.
#include <any>
#include <string>
#include <vector>

#include "Frame/Payload.h"
#include "engine/Component.h"
#include "engine/Text.h"

class LangProxy : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnLangChange(const Payload& objs);
    void Load(const nlohmann::json& values, std::string& error) override;

    std::string key;
    std::string langKey;
    std::vector<std::any> langValue;
    bool hasLangValue = false;
    bool isDynamic = false;
    engine::Text* txt = nullptr;

private:
    bool registered_ = false;
};
