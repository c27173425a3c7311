#pragma once
// Frames as PNG files, through SDL_image.
#include <filesystem>
#include <string>

#include "engine/Renderer.h"

namespace engine {
// Logs why and returns false when the file cannot be written.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
// A new file "stem.png" in the folder, or "stem-2.png", "stem-3.png", ... when that name is taken,
// created empty at once so that no other picture takes the name meanwhile; empty when none can be made.
std::filesystem::path NewPngFile(const std::filesystem::path& dir, const std::string& stem);
bool LoadPng(const std::filesystem::path& file, PixelImage& out);
}  // namespace engine
