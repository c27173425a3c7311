#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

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
    if (h && *h == '/') return h;
    // No HOME (a service, a cron job, env -i): the account's own home from the password database,
    // never a shared folder such as /tmp that another user could read or fill.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir == '/')
        return found->pw_dir;
    return std::filesystem::temp_directory_path() / ("munchlane-" + std::to_string(getuid()));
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
