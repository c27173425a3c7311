#include "engine/RotatingFile.h"

#include <filesystem>

namespace engine {

RotatingFile::RotatingFile(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes), out_(path_, std::ios::app | std::ios::binary) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : static_cast<size_t>(size);
}

void RotatingFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, RotatedPath(path_), ec);
    if (ec) std::filesystem::remove(path_, ec);  // never grow past the limit, even when the rename fails
    out_.open(path_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

void RotatingFile::Append(std::string text) {
    if (!out_) return;
    if (maxBytes_ > 0 && size_ > 0 && size_ + text.size() > maxBytes_) Rotate();
    if (!out_) return;
    // One line is at most the limit; a longer one is cut rather than starting a file of its own.
    if (maxBytes_ > 0 && text.size() > maxBytes_) text = text.substr(0, maxBytes_ - 1) + '\n';
    out_ << text;
    out_.flush();
    size_ += text.size();
}

}  // namespace engine
