#include "Data/LangProxy.h"

#include <nlohmann/json.hpp>

#include "Frame/Send.h"
#include "UI/Util.h"
#include "engine/GameObject.h"

void LangProxy::Awake() {
    txt = gameObject().GetComponent<engine::Text>();
    if (!txt) return;
    if (!isDynamic) {
        langKey = !key.empty() ? key : txt->text;
        Util::SetText(txt, langKey);
        // Applying through the helper marks a proxy dynamic; this one still follows its key.
        isDynamic = false;
    }
    Send::RegisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange});
    registered_ = true;
}

void LangProxy::OnDestroy() {
    if (registered_) Send::UnregisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange});
    registered_ = false;
}

void LangProxy::OnLangChange(const Payload&) {
    if (!txt) return;
    bool dynamic = isDynamic;
    if (hasLangValue)
        Util::SetTextFormat(txt, langKey, langValue);
    else
        Util::SetText(txt, langKey);
    isDynamic = dynamic;
}

void LangProxy::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("key"); it != values.end()) {
        if (it->is_string())
            key = it->get<std::string>();
        else
            error = "\"key\" must be a string";
    }
}
