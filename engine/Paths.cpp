#include "engine/Paths.h"

#include <cstdlib>

namespace engine::paths {
namespace {
std::filesystem::path FromEnv(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && *v == '/') return std::filesystem::path(v) / "munchlane";
    return Home() / fallback / "munchlane";
}
}  // namespace

std::filesystem::path Home() {
    const char* h = std::getenv("HOME");
    return (h && *h) ? std::filesystem::path(h) : std::filesystem::temp_directory_path();
}

std::filesystem::path DataDir() { return FromEnv("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path StateDir() { return FromEnv("XDG_STATE_HOME", ".local/state"); }
std::filesystem::path ConfigDir() { return FromEnv("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path PicturesDir() {
    const char* v = std::getenv("XDG_PICTURES_DIR");
    if (v && *v == '/') return v;
    return Home() / "Pictures";
}

}  // namespace engine::paths
