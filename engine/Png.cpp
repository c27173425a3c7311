#include "engine/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/SurfaceImage.h"

namespace engine {

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool LoadPng(const std::filesystem::path& file, PixelImage& out) { return SurfaceToImage(IMG_Load(file.c_str()), out); }

}  // namespace engine
