#include "UI/Util.h"

#include "Data/LangProxy.h"
#include "Data/RefLanguage.h"
#include "Frame/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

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

bool Util::TryDoubleParse(const std::string& text, double& value) {
    if (auto v = numfmt::ParseDouble(text)) {
        value = *v;
        return true;
    }
    engine::Log::Error("TryDoubleParse: \"" + text + "\" is not a number; 0 is used");
    value = 0;
    return false;
}
