#pragma once
// Keeps a text label translated: re-applies its key whenever the language changes.
#include <any>
#include <string>
#include <vector>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "engine/Component.h"
#include "engine/Text.h"

class LangProxy : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnLangChange(const Payload& objs);
    void Load(const nlohmann::json& values, std::string& error) override;
    // Shows the key's text in the current language on the label and keeps it translated (the label
    // gets a proxy when it has none); the same with {0}, {1}, ... filled from objs.
    static void Show(engine::Text* text, const std::string& key);
    static void ShowFormat(engine::Text* text, const std::string& key, const std::vector<std::any>& objs);

    std::string key;
    std::string langKey;
    std::vector<std::any> langValue;
    bool hasLangValue = false;
    bool isDynamic = false;
    engine::Text* txt = nullptr;

private:
    Subscription langSub_;
};
