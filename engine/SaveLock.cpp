/*
 * Takes an exclusive, non-blocking lock on a small file in the save folder and hands it back as an
 * object that owns the open descriptor. The result starts as Failed, so early returns only fill in
 * a message; contention alone turns it into Busy.
 */
#include "engine/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/PrivateFiles.h"

namespace engine {
namespace fs = std::filesystem;

SaveLock::Result SaveLock::Take(const fs::path& folder) {
    Result result;
    std::string error;
    if (!files::MakePrivateFolder(folder, error)) {
        result.message = "cannot make the save folder " + folder.string() + ": " + error;
        return result;
    }
    const fs::path file = folder / kFileName;
    // Never a FIFO or a device (O_NONBLOCK keeps the open from waiting on one), never through a link.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        result.message = "cannot open " + file.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat st {};
    // Checks the descriptor, not the path, so the answer concerns the very file that was opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.message = file.string() + " is not a regular file";
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since the calls below may change errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char pid[32] = {};
            ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
            result.outcome = Outcome::Busy;
            result.message = "the game is already running with the save in " + folder.string() +
                             (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            result.message = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return result;
    }
    // Who holds it, for the message a second start shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or "87" written over "12345" would leave stray digits after it. A failure
    // here is ignored: the lock itself is what counts, the number only feeds the message.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    result.outcome = Outcome::Taken;
    // From here the object closes the descriptor; the failure paths above close it themselves.
    result.lock.reset(new SaveLock(file, fd));
    return result;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace engine
