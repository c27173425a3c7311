/*
 * Canvas units become raster pixels through the scale k in For, and the resulting raster's size
 * comes back through Drawn, which DrawnPixels builds on.
 */
#include "engine/TextFit.h"

#include <algorithm>

namespace engine {

TextFit TextFit::For(int fontSize, glm::vec2 box, float k) {
    TextFit fit;
    fit.pixels = std::max(6, static_cast<int>(fontSize * k + 0.5f));
    // Text wider than its rectangle breaks into lines when the rectangle has room for two.
    fit.wrap = box.y >= fontSize * 1.8f ? static_cast<int>(box.x * k) : 0;
    return fit;
}

glm::vec2 TextFit::Drawn(int rasterWidth, int rasterHeight, glm::vec2 box, float k) const {
    glm::vec2 size(static_cast<float>(rasterWidth) / k, static_cast<float>(rasterHeight) / k);
    // Both axes shrink together, keeping proportions: 200x50 in a 100x20 box becomes 100x25, then
    // 80x20.
    if (box.x > 0 && size.x > box.x) size *= box.x / size.x;
    if (box.y > 0 && size.y > box.y) size *= box.y / size.y;
    return size;
}

float TextFit::DrawnPixels(int rasterWidth, int rasterHeight, glm::vec2 box, float k) const {
    if (rasterHeight <= 0) return 0.0f;
    // Drawn height times k over raster height is the shrink factor, 1 when the raster fits.
    return static_cast<float>(pixels) * Drawn(rasterWidth, rasterHeight, box, k).y * k / static_cast<float>(rasterHeight);
}

}  // namespace engine
