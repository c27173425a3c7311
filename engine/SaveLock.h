#pragma once
// One running game per save folder: an advisory lock (flock) on a small file in the folder, held for
// the life of the object. The system drops it when the process ends in any way, a kill included, so a
// game that died never keeps the next one out.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SaveLock {
public:
    static constexpr const char* kFileName = "munchlane.lock";

    enum class Outcome { Taken, Busy, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<SaveLock> lock;  // set when taken
        std::string message;             // what stopped it (busy: who holds it)
    };

    // Takes the lock of `folder` (made 0700 when missing) without waiting.
    static Result Take(const std::filesystem::path& folder);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    const std::filesystem::path& File() const { return file_; }

private:
    SaveLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace engine
