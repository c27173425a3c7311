/*
 * Converts an SDL surface to tightly packed RGBA bytes, freeing the surface it was given whether
 * or not the conversion works, so a caller must not touch it afterwards.
 */
#include "engine/SurfaceImage.h"

#include <algorithm>

namespace engine {

bool SurfaceToImage(SDL_Surface* s, PixelImage& out) {
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Rows go one by one because pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4, out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
