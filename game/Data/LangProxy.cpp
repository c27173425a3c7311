/*
 * Puts a translated text on a label and remembers its key and arguments in a proxy component, so
 * that OnLangChange can produce the text again. Show and ShowFormat add a proxy where the label
 * has none; a proxy that wakes up non-dynamic shows its own key instead.
 */
#include "Data/LangProxy.h"

#include <nlohmann/json.hpp>

#include "Data/RefLanguage.h"
#include "Frame/Send.h"
#include "engine/GameObject.h"
#include "engine/JsonValues.h"

namespace {
LangProxy* ProxyOf(engine::Text* text) {
    auto* proxy = text->gameObject().GetComponent<LangProxy>();
    if (!proxy) {
        // A proxy added here is dynamic from the start, so its own wake-up leaves the text alone.
        auto made = std::make_unique<LangProxy>();
        made->isDynamic = true;
        proxy = static_cast<LangProxy*>(text->gameObject().AddComponent(std::move(made)));
    }
    return proxy;
}
}  // namespace

void LangProxy::Show(engine::Text* text, const std::string& str) {
    if (!text) return;
    LangProxy* proxy = ProxyOf(text);
    proxy->langKey = str;
    proxy->isDynamic = true;
    proxy->hasLangValue = false;
    // Old arguments go, so a language change uses the plain lookup again.
    proxy->langValue.clear();
    text->text = RefLanguage::GetValue(str);
}

void LangProxy::ShowFormat(engine::Text* text, const std::string& str, const std::vector<std::any>& objs) {
    if (!text) return;
    LangProxy* proxy = ProxyOf(text);
    proxy->langKey = str;
    proxy->isDynamic = true;
    proxy->langValue = objs;
    proxy->hasLangValue = true;
    text->text = RefLanguage::GetValueParam(str, objs);
}

void LangProxy::Awake() {
    txt = gameObject().GetComponent<engine::Text>();
    if (!txt) return;
    if (!isDynamic) {
        // Without a key the label's initial text serves as one; it must be read before Show
        // overwrites it.
        langKey = !key.empty() ? key : txt->text;
        Show(txt, langKey);
        // Showing a key marks a proxy dynamic; this one still follows its key.
        isDynamic = false;
    }
    langSub_ = Send::Listen(SendType::LangChange, this, &LangProxy::OnLangChange);
}

void LangProxy::OnDestroy() {
    langSub_.Reset();
}

void LangProxy::OnLangChange(const Payload&) {
    if (!txt) return;
    // Show and ShowFormat both set isDynamic, so the earlier value is kept here and put back
    // afterwards.
    bool dynamic = isDynamic;
    if (hasLangValue)
        ShowFormat(txt, langKey, langValue);
    else
        Show(txt, langKey);
    isDynamic = dynamic;
}

void LangProxy::Load(const nlohmann::json& values, std::string& error) {
    engine::ReadText(values, "key", key, error);
}
