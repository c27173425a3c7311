#pragma once
// A text file that is appended to and kept to a size: once a line would take it past the limit it
// is renamed to "<name>.1" (replacing the one before) and a new file starts, so at most two files of
// about the limit are kept. Files are made 0600 (the player's alone), and only a regular file is
// opened. A write that fails (a full disk) loses that line only: the file is opened again for the next
// one, and standard error hears of the trouble at most once a minute.
#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace engine {

class RotatingFile {
public:
    static constexpr size_t kDefaultLimit = 1024 * 1024;
    static constexpr std::chrono::seconds kWarningEvery{60};
    // A limit of 0 lets the file grow without bound.
    RotatingFile(std::string path, size_t maxBytes);
    bool IsOpen() const { return out_.is_open(); }
    const std::string& Path() const { return path_; }
    // Appends one line (text ending in '\n'); a line longer than the limit is cut to it.
    void Append(std::string text);
    // The file the one before is kept in ("munchlane.log" → "munchlane.log.1").
    static std::string RotatedPath(const std::string& path) { return path + ".1"; }

private:
    bool Open(std::ios::openmode mode);
    void Rotate();
    void Warn(const std::string& trouble);
    std::string path_;
    size_t maxBytes_ = 0;
    size_t size_ = 0;
    std::ofstream out_;
    std::optional<std::chrono::steady_clock::time_point> lastWarning_;
};

}  // namespace engine
