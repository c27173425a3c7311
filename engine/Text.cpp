#include "engine/Text.h"

#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"

namespace engine {

void Text::Load(const nlohmann::json& values, std::string& error) {
    ReadText(values, "text", text, error);
    if (auto it = values.find("fontSize"); it != values.end() && it->is_number_integer()) fontSize = it->get<int>();
    std::string ignored;  // a text shows in its colour as it was when the value is not one
    ReadColor(values, "color", color, ignored);
}

}  // namespace engine
