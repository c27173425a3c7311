#include "engine/RotatingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/PrivateFiles.h"

namespace engine {

RotatingFile::RotatingFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    Open(std::ios::app | std::ios::binary);
}

bool RotatingFile::Open(std::ios::openmode mode) {
    bool exists = false;
    std::string why;
    if (!files::IsRegularOrMissing(path_, exists, why)) {
        Warn(why + ", not a file that can be written");
        return false;
    }
    files::MakePrivateFile(path_);
    errno = 0;
    out_.open(path_, mode);
    if (!out_.is_open()) {
        Warn("cannot open " + path_ + (errno ? std::string(": ") + std::strerror(errno) : std::string()));
        return false;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<size_t>(size);
    return true;
}

void RotatingFile::Warn(const std::string& trouble) {
    // Straight to standard error: this file may be the log itself.
    const auto now = std::chrono::steady_clock::now();
    if (lastWarning_ && now - *lastWarning_ < kWarningEvery) return;
    lastWarning_ = now;
    std::fprintf(stderr, "[warning] %s; lines are lost until it can be written again\n", trouble.c_str());
}

void RotatingFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, RotatedPath(path_), ec);
    if (ec) std::filesystem::remove(path_, ec);  // never grow past the limit, even when the rename fails
    Open(std::ios::trunc | std::ios::binary);
    size_ = 0;
}

void RotatingFile::Append(std::string text) {
    // A file that could not be opened, or whose last write failed, is tried again for each line.
    if (!out_.is_open() && !Open(std::ios::app | std::ios::binary)) return;
    if (maxBytes_ > 0 && size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
    if (!out_.is_open()) return;
    // One line is at most the limit; a longer one is cut rather than starting a file of its own.
    if (maxBytes_ > 0 && text.size() > maxBytes_) text = text.substr(0, maxBytes_ - 1) + '\n';
    errno = 0;
    out_ << text;
    out_.flush();
    if (!out_) {
        const int err = errno;
        out_.close();
        Warn("cannot write " + path_ + (err ? std::string(": ") + std::strerror(err) : std::string()));
        return;
    }
    size_ += text.size();
}

}  // namespace engine
