#pragma once
// UI conveniences shared by the screens.
#include <any>
#include <string>
#include <vector>

#include "engine/Text.h"

class Util {
public:
    // Shows the key's text in the current language and keeps it translated.
    static void SetText(engine::Text* text, const std::string& str);
    // The same with {0}, {1}, ... filled from objs.
    static void SetTextFormat(engine::Text* text, const std::string& str, const std::vector<std::any>& objs);
    // A stored number; text that is not one is logged and gives 0.
    static bool TryDoubleParse(const std::string& text, double& value);
};
