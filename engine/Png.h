#pragma once
// Frames as PNG files, through SDL_image.
#include <filesystem>

#include "engine/Renderer.h"

namespace engine {
// Logs why and returns false when the file cannot be written.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
bool LoadPng(const std::filesystem::path& file, PixelImage& out);
}  // namespace engine
