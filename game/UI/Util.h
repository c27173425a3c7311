#pragma once
// UI conveniences shared by the screens.
#include <any>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class Util {
public:
    // Shows the key's text in the current language and keeps it translated.
    static void SetText(engine::Text* text, const std::string& str);
    // The same with {0}, {1}, ... filled from objs.
    static void SetTextFormat(engine::Text* text, const std::string& str, const std::vector<std::any>& objs);
    // Shows a sprite of a UI atlas; a missing one is logged and leaves the image without a sprite.
    // With setNative the image takes the sprite's own size.
    static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                          bool setNative = false);
    // Changes only the alpha, or only red, green and blue.
    static void SetAlpha(engine::Fadeable* graphic, float a);
    static void SetRGB(engine::Image* image, const glm::vec4& color);
    static void SetRGB(engine::Text* text, const glm::vec4& color);
    // A stored number; text that is not one is logged and gives 0.
    static bool TryDoubleParse(const std::string& text, double& value);
    // A button's heart price tag ("HeartCost" beside the button's "Label", its own "Label" reading
    // "-N"): shown only when the button costs hearts; the button's label makes room for it.
    static void ShowHeartCost(engine::GameObject* tag, int hearts);
    // A date as year-month-day without padding ("2026-12-30"), not translated.
    static void SetText(engine::Text* text, const std::tm& date);

    // One coordinate of the local position, one local Euler angle (degrees), a uniform local scale.
    static void SetPosX(engine::Transform* trans, float v);
    static void SetPosY(engine::Transform* trans, float v);
    static void SetPosZ(engine::Transform* trans, float v);
    static void SetRotX(engine::GameObject* go, float angle);
    static void SetRotY(engine::GameObject* go, float angle);
    static void SetRotZ(engine::GameObject* go, float angle);
    static void SetScale(engine::Transform* trans, float scale);

    // Adds the action to the first entry of that type (a new entry when there is none); the handle
    // removes it again from every entry of the type.
    static engine::EventTrigger::Handle AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                                                    std::function<void()> action);
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                               engine::EventTrigger::Handle action);

    // The object's own active flag, changed only when it differs.
    static void SetExpandActive(engine::GameObject* go, bool isActive);
    static void SetExpandActive(engine::Transform* tr, bool isActive) {
        SetExpandActive(tr ? &tr->gameObject() : nullptr, isActive);
    }
    static void SetActiveExpand(engine::GameObject* go, bool show) { SetExpandActive(go, show); }

    // The object's component T, added when missing.
    template <typename T>
    static T* AddMissingComponent(engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }
    template <typename T>
    static T* AddMissingComponent(engine::Component* comp) {
        return comp ? AddMissingComponent<T>(&comp->gameObject()) : nullptr;
    }
    // The component T of the descendant at the slash path, or nullptr when either is missing.
    template <typename T>
    static T* GetChildControl(engine::GameObject* obj, const std::string& path) {
        engine::GameObject* child = obj ? obj->Find(path) : nullptr;
        return child ? child->GetComponent<T>() : nullptr;
    }
};
