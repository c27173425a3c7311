#include "UI/Util.h"

#include "Data/LangProxy.h"
#include "Data/RefLanguage.h"
#include "engine/GameObject.h"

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

void Util::SetText(engine::Text* text, const std::string& str) {
    if (!text) return;
    LangProxy* proxy = ProxyOf(text);
    proxy->langKey = str;
    proxy->isDynamic = true;
    proxy->hasLangValue = false;
    proxy->langValue.clear();
    text->text = RefLanguage::GetValue(str);
}

void Util::SetTextFormat(engine::Text* text, const std::string& str, const std::vector<std::any>& objs) {
    if (!text) return;
    LangProxy* proxy = ProxyOf(text);
    proxy->langKey = str;
    proxy->isDynamic = true;
    proxy->langValue = objs;
    proxy->hasLangValue = true;
    text->text = RefLanguage::GetValueParam(str, objs);
}
