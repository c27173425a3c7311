/*
 * Creates private folders and files, and tells by stat, without opening anything, whether a path
 * holds a regular file. IsReadableRegular builds on IsRegularOrMissing and turns a missing file
 * into a refusal.
 */
#include "engine/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::files {
namespace fs = std::filesystem;

namespace {
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}
}  // namespace

bool MakePrivateFolder(const fs::path& dir, std::string& error) {
    if (dir.empty()) return true;
    fs::path made;
    // Goes from the top down, as mkdir makes one level at a time: for "a/b" first "a", then "a/b".
    for (const auto& part : dir) {
        made /= part;
        struct stat st {};
        if (::stat(made.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = made.string() + " is " + KindName(st.st_mode) + ", not a folder";
                return false;
            }
            continue;
        }
        // EEXIST is no failure: another process may have made the folder since the stat above.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = made.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void MakePrivateFile(const fs::path& file) {
    // O_EXCL makes the open fail when the name is taken, even by a link, so nothing there is
    // changed. A failure is not reported to the caller.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
}

bool IsRegularOrMissing(const fs::path& file, bool& exists, std::string& why) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        exists = false;
        // Only ENOENT counts as missing; another error, such as a folder that may not be searched,
        // gives false with exists also false.
        if (errno == ENOENT) return true;
        why = file.string() + ": " + std::strerror(errno);
        return false;
    }
    exists = true;
    if (S_ISREG(st.st_mode)) return true;
    why = file.string() + " is " + KindName(st.st_mode);
    return false;
}

bool IsReadableRegular(const fs::path& file, std::string& why) {
    bool exists = false;
    if (!IsRegularOrMissing(file, exists, why)) return false;
    if (!exists) why = file.string() + " does not exist";
    return exists;
}

}  // namespace engine::files
