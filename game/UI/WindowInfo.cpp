/*
 * Fills a window's settings from JSON values, where an absent enum or plain key keeps the member's
 * present value.
 */
#include "UI/WindowInfo.h"

#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"

namespace {
template <typename E>
void ReadEnum(const nlohmann::json& v, const char* key, E& out, std::string& error) {
    // A value that is no string or names no enumerator leaves out unchanged and replaces any
    // earlier error text.
    auto it = v.find(key);
    if (it == v.end()) return;
    if (auto e = it->is_string() ? enums::Parse<E>(it->get<std::string>()) : std::nullopt)
        out = *e;
    else
        error = std::string("\"") + key + "\" is not a " + std::string(enums::TypeName<E>());
}
}  // namespace

void WindowInfo::Load(const nlohmann::json& v, std::string& error) {
    ReadEnum(v, "windowType", windowType, error);
    ReadEnum(v, "openAnimType", openAnimType, error);
    ReadEnum(v, "closeAnimType", closeAnimType, error);
    // Unlike ReadEnum, value() throws when the stored type cannot be converted.
    animTime = v.value("animTime", animTime);
    closeOnEmpty = v.value("closeOnEmpty", closeOnEmpty);
    mask = v.value("mask", mask);
    engine::ReadVec3(v, "defaultPos", defaultPos, error);
    engine::ReadVec3(v, "openPos", openPos, error);
    group = v.value("group", group);
}
