/*
 * Writes RGBA frames to PNG files, reads images back and reserves unused file names. NewPngFile
 * leaves an empty file behind, which SavePng can then write over.
 */
#include "engine/Png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/SurfaceImage.h"

namespace engine {

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) return false;
    // The surface borrows the image's pixels without copying them, so the image must outlive it;
    // rgba must hold width * height * 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A folder that could not be made is not reported above; the save then fails here and is
    // logged.
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::filesystem::path NewPngFile(const std::filesystem::path& dir, const std::string& stem) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int n = 1; n <= 10000; ++n) {
        auto file = dir / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png");
        // O_EXCL makes the check and the creation one step, so two processes cannot both get the
        // same name.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        // Only a taken name is worth another number; an error such as a missing permission ends
        // the search.
        if (errno != EEXIST) {
            Log::Error("screenshot: cannot write " + file.string() + ": " + std::strerror(errno));
            return {};
        }
    }
    Log::Error("screenshot: every name for " + (dir / stem).string() + ".png is taken");
    return {};
}

bool LoadPng(const std::filesystem::path& file, PixelImage& out) { return SurfaceToImage(IMG_Load(file.c_str()), out); }

}  // namespace engine
