#pragma once
// Typed access to the preference store with the game's encodings: booleans as 1/0, 64-bit numbers
// and doubles as decimal text, enumeration-keyed counters under the value's name, lists and
// dictionaries as JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Frame/EnumInfo.h"
#include "Frame/Serialization.h"
#include "engine/Engine.h"
#include "engine/Log.h"

class LocalSave {
public:
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    static int GetInt(E key, int defaultValue) {
        return GetInt(enums::ToString(key), defaultValue);
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    static void SetInt(E key, int value) {
        SetInt(enums::ToString(key), value);
    }
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    // A stored whole number that must lie in lo..hi: one outside is logged as owner's ("<owner>: stored
    // <key> <value> is outside <lo>..<hi>; using <nearest>"), brought to the nearest bound and saved
    // so, so it is mended once. The save is the player's file and may hold anything.
    static int GetIntIn(std::string_view owner, std::string_view key, int defaultValue, int lo, int hi);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static bool HasKey(std::string_view key);

    // 64-bit numbers (time stamps) as decimal text; unreadable text is logged and gives the default.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static void SetLong(std::string_view key, int64_t value);
    // Doubles (currency amounts) as text in the "0" format; unreadable text is logged and gives the default.
    static double GetDouble(std::string_view key, double defaultValue);
    static void SetDouble(std::string_view key, double value);

    // A missing or empty text gives an empty list; text that is not a stored list is logged and gives
    // an empty list too.
    template <typename T>
    static std::vector<T> GetList(std::string_view key) {
        std::string text = GetString(key, "");
        if (text.empty()) return {};
        try {
            return Serialization<T>::FromJson(text).target;
        } catch (const std::exception& e) {
            engine::Log::Error("LocalSave.GetList: key " + std::string(key) + " does not hold a list: " + e.what());
            return {};
        }
    }
    template <typename T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        Serialization<T> s;
        s.target = list;
        SetString(key, s.ToJson());
    }
    template <typename K, typename V>
    static engine::OrderedMap<K, V> GetDic(std::string_view key) {
        std::string text = GetString(key, "");
        if (text.empty()) return {};
        try {
            return Serialization<K, V>::FromJson(text).target;
        } catch (const std::exception& e) {
            engine::Log::Error("LocalSave.GetDic: key " + std::string(key) + " does not hold a dictionary: " + e.what());
            return {};
        }
    }
    template <typename K, typename V>
    static void SetDic(std::string_view key, const engine::OrderedMap<K, V>& dic) {
        Serialization<K, V> s;
        s.target = dic;
        SetString(key, s.ToJson());
    }

    // Writes the store to storage with a full sync.
    static void SaveAll();
    static void DeleteAll();

private:
    static engine::Preferences& Store() { return engine::Engine::Get().prefs(); }
};
