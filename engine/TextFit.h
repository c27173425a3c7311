#pragma once
// How the canvas fits a text into its rectangle: the font's size in pixels at the window's scale, the
// width it breaks lines at, and how much a raster that still does not fit is shrunk. The renderer
// draws by it, so what a layout check reads of a text is what the window shows.
#include <glm/glm.hpp>

namespace engine {

struct TextFit {
    int pixels = 0;  // the font's size in pixels the text is rastered at
    int wrap = 0;    // the width in pixels it breaks into lines at (0: one line)
    // For a font size, the text's rectangle (canvas units, 0 for none) and the pixels per canvas unit.
    static TextFit For(int fontSize, glm::vec2 box, float pixelsPerUnit);
    // The size in canvas units a raster of that many pixels is drawn at: shrunk to the rectangle
    // where it is wider or taller.
    glm::vec2 Drawn(int rasterWidth, int rasterHeight, glm::vec2 box, float pixelsPerUnit) const;
    // The font's size in pixels as drawn, after that shrinking.
    float DrawnPixels(int rasterWidth, int rasterHeight, glm::vec2 box, float pixelsPerUnit) const;
};

}  // namespace engine
