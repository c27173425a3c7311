#pragma once
// SDL surfaces as the engine's RGBA images (rows from the top). For the engine's own SDL users.
#include <SDL.h>

#include "engine/Renderer.h"

namespace engine {
// Converts and frees the surface; false (nothing written) when there is none or it cannot convert.
bool SurfaceToImage(SDL_Surface* surface, PixelImage& out);
}  // namespace engine
