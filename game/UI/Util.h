#pragma once
// UI conveniences shared by the screens.
#include <any>
#include <string>
#include <vector>

#include <glm/glm.hpp>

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
};
