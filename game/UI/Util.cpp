/*
 * Stateless helpers through which screens change texts, images, transforms and event triggers.
 * Translated text goes on to LangProxy, number parsing to numfmt and sprite lookup to
 * LocalAssetMgr, while the rest edit the engine objects directly. Those direct edits do nothing
 * when given a null object, so the result of a failed lookup can be passed straight in.
 */
#include "UI/Util.h"

#include "Data/LangProxy.h"
#include "Frame/LocalAssetMgr.h"
#include "Frame/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void Util::SetText(engine::Text* text, const std::string& str) { LangProxy::Show(text, str); }

void Util::SetTextFormat(engine::Text* text, const std::string& str, const std::vector<std::any>& objs) {
    LangProxy::ShowFormat(text, str, objs);
}

bool Util::TryDoubleParse(const std::string& text, double& value) { return numfmt::ReadDouble(text, value); }

void Util::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                     bool setNative) {
    if (!image) return;
    const engine::Sprite* sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) {
        engine::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
        // Both names are cleared, or the image would keep naming the sprite it had before.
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
    // The alpha in color is ignored and the image keeps its own, so tinting does not undo a fade.
    if (image) image->color = {color.r, color.g, color.b, image->color.a};
}

void Util::SetRGB(engine::Text* text, const glm::vec4& color) {
    if (text) text->color = {color.r, color.g, color.b, text->color.a};
}

void Util::SetText(engine::Text* text, const std::tm& date) {
    if (!text) return;
    // std::tm counts years from 1900 and months from 0: tm_year 126, tm_mon 11 and tm_mday 30 read
    // "2026-12-30".
    text->text = std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-" +
                 std::to_string(date.tm_mday);
}

namespace {
// Axis indexes the vector: 0 is x, 1 is y, 2 is z. The whole position is read and written back so
// that the other two coordinates stay.
template <int Axis>
void SetPos(engine::Transform* trans, float v) {
    if (!trans) return;
    glm::vec3 p = trans->localPosition();
    p[Axis] = v;
    trans->SetLocalPosition(p);
}
template <int Axis>
void SetRot(engine::GameObject* go, float angle) {
    if (!go) return;
    glm::vec3 e = go->transform().localEulerAngles();
    e[Axis] = angle;
    go->transform().SetLocalEulerAngles(e);
}
}  // namespace

void Util::SetPosX(engine::Transform* trans, float v) { SetPos<0>(trans, v); }
void Util::SetPosY(engine::Transform* trans, float v) { SetPos<1>(trans, v); }
void Util::SetPosZ(engine::Transform* trans, float v) { SetPos<2>(trans, v); }
void Util::SetRotX(engine::GameObject* go, float angle) { SetRot<0>(go, angle); }
void Util::SetRotY(engine::GameObject* go, float angle) { SetRot<1>(go, angle); }
void Util::SetRotZ(engine::GameObject* go, float angle) { SetRot<2>(go, angle); }

void Util::SetScale(engine::Transform* trans, float scale) {
    if (trans) trans->SetLocalScale(glm::vec3(scale));
}

engine::EventTrigger::Handle Util::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                                               std::function<void()> action) {
    // A null trigger gives handle 0 and the action is discarded.
    if (!trigger) return 0;
    engine::EventTrigger::Handle id = trigger->NextHandle();
    for (auto& e : trigger->triggers) {
        if (e.eventID == type) {
            e.callback.push_back({id, std::move(action)});
            // The return is needed: action has been moved from by now, and going on would add an
            // empty function under the same id.
            return id;
        }
    }
    trigger->triggers.push_back({type, {{id, std::move(action)}}});
    return id;
}

void Util::RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                          engine::EventTrigger::Handle action) {
    if (!trigger) return;
    // The id is looked for in all entries of the type, since a trigger may hold several. An
    // unknown id removes nothing, and an entry left empty stays for the next AddListener to fill.
    for (auto& e : trigger->triggers)
        if (e.eventID == type)
            std::erase_if(e.callback, [action](const engine::EventTrigger::Listener& l) { return l.id == action; });
}

void Util::SetExpandActive(engine::GameObject* go, bool isActive) {
    if (go && go->activeSelf() != isActive) go->SetActive(isActive);
}

void Util::ShowHeartCost(engine::GameObject* tag, int hearts) {
    if (!tag) return;
    const bool shown = hearts > 0;
    SetExpandActive(tag, shown);
    if (auto* label = GetChildControl<engine::Text>(tag, "Label")) label->text = "-" + std::to_string(hearts);
    // The tag and its text are already set by this point, so a button without the expected parts
    // only misses the layout below.
    engine::GameObject* button = tag->parent();
    auto* buttonRect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    auto* tagRect = tag->GetComponent<engine::RectTransform>();
    engine::GameObject* name = button ? button->Find("Label") : nullptr;
    auto* nameRect = name ? name->GetComponent<engine::RectTransform>() : nullptr;
    if (!buttonRect || !tagRect || !nameRect) return;
    // The name keeps the button's middle when there is no tag, else the part left of the tag.
    const float room = shown ? tagRect->size.x + 10.0f : 0.0f;
    // For a button 300 wide and a tag 60 wide, room is 70: the name gets 210 and moves 35 to the
    // left. Without a tag it gets 280 at 0. Both values come from the button's size and not from
    // the name's last one, so repeated calls do not add up.
    nameRect->size.x = buttonRect->size.x - 20.0f - room;
    SetPosX(&name->transform(), -room / 2);
}
