#pragma once
// Reading small number arrays out of template values, with the error text the template build logs,
// and placing a JSON parse error in its text.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The array under key into out[0..]: true and nothing read when the key is absent; false with
// error set when it is not an array of minCount to count numbers.
inline bool ReadFloats(const nlohmann::json& v, const char* key, float* out, size_t count, size_t minCount,
                       std::string& error) {
    auto it = v.find(key);
    if (it == v.end()) return true;
    if (!it->is_array() || it->size() < minCount || it->size() > count) {
        error = std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (const auto& n : *it)
        if (!n.is_number()) {
            error = std::string("\"") + key + "\" must hold numbers";
            return false;
        }
    for (size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
    return true;
}

// Where a parse error's byte offset falls in the text: line and column, counting from 1.
struct TextPlace {
    size_t line = 1, column = 1;
};
inline TextPlace JsonErrorPlace(const std::string& text, size_t byte) {
    TextPlace p;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

inline bool ReadVec3(const nlohmann::json& v, const char* key, glm::vec3& out, std::string& error) {
    return ReadFloats(v, key, &out.x, 3, 3, error);
}

}  // namespace engine
