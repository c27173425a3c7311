#include "UI/Util.h"

#include "Data/LangProxy.h"
#include "Data/RefLanguage.h"
#include "Frame/LocalAssetMgr.h"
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
    engine::Log::Error(text + " Error:" + "not a decimal number; 0 is used");
    value = 0;
    return false;
}

void Util::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                     bool setNative) {
    if (!image) return;
    const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) {
        engine::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
        image->sprite.clear();
        image->atlas.clear();
        return;
    }
    image->sprite = spriteName;
    image->atlas = atlasName;
    if (setNative) {
        if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) rect->size = sprite->size;
    }
}

void Util::SetAlpha(engine::Fadeable* graphic, float a) {
    if (graphic) graphic->SetAlpha(a);
}

void Util::SetRGB(engine::Image* image, const glm::vec4& color) {
    if (image) image->color = {color.r, color.g, color.b, image->color.a};
}

void Util::SetRGB(engine::Text* text, const glm::vec4& color) {
    if (text) text->color = {color.r, color.g, color.b, text->color.a};
}
