#pragma once
// Wrappers that store lists and dictionaries as JSON text: a list as {"target": [...]}, a dictionary
// as {"keys": [...], "values": [...]} in the dictionary's order.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/JsonText.h"
#include "engine/OrderedMap.h"

template <typename K, typename V = void>
struct Serialization;

template <typename T>
struct Serialization<T, void> {
    std::vector<T> target;

    std::string ToJson() const { return engine::DumpJson(nlohmann::json{{"target", target}}); }
    // Throws nlohmann::json::exception on text that is not this record.
    static Serialization FromJson(const std::string& text) {
        Serialization s;
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a list record must be a JSON object", &j);
        if (auto it = j.find("target"); it != j.end() && !it->is_null()) s.target = it->template get<std::vector<T>>();
        return s;
    }
};

template <typename K, typename V>
struct Serialization {
    std::vector<K> keys;
    std::vector<V> values;
    engine::OrderedMap<K, V> target;

    // Fills keys and values from the dictionary, then writes them.
    std::string ToJson() {
        keys.clear();
        values.clear();
        for (auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
        return engine::DumpJson(nlohmann::json{{"keys", keys}, {"values", values}});
    }
    // Builds the dictionary from the first n pairs, n the shorter list's length.
    static Serialization FromJson(const std::string& text) {
        Serialization s;
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a dictionary record must be a JSON object", &j);
        if (auto it = j.find("keys"); it != j.end() && !it->is_null()) s.keys = it->template get<std::vector<K>>();
        if (auto it = j.find("values"); it != j.end() && !it->is_null()) s.values = it->template get<std::vector<V>>();
        size_t n = std::min(s.keys.size(), s.values.size());
        for (size_t i = 0; i < n; ++i) s.target.Set(s.keys[i], s.values[i]);
        return s;
    }
};
