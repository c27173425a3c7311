#include "engine/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("text"); it != values.end()) {
        if (it->is_string())
            text = it->get<std::string>();
        else
            error = "\"text\" must be a string";
    }
    if (auto it = values.find("fontSize"); it != values.end() && it->is_number_integer()) fontSize = it->get<int>();
    if (auto it = values.find("color"); it != values.end() && it->is_array() && it->size() >= 3) {
        for (size_t i = 0; i < it->size() && i < 4; ++i)
            if ((*it)[i].is_number()) color[static_cast<int>(i)] = (*it)[i].get<float>();
    }
}

}  // namespace engine
