#pragma once
// Where the local analytics stand-ins put what they receive: one JSON line per event (service,
// event, values, game time) appended to a file that rotates at 1 MB (at most two files are kept),
// and the latest lines kept in memory for tests and tools.
#include <filesystem>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/RotatingFile.h"

namespace QuibGames::Bundles::Services {

struct AnalyticsLine {
    std::string service;
    std::string event;
    nlohmann::json values;
    double time = 0;
    std::string ToJson() const;
};

class AnalyticsRecorder {
public:
    static AnalyticsRecorder& Instance();
    // The file lines are appended to; none keeps them in memory only.
    void SetFile(std::optional<std::filesystem::path> file);
    // Lines kept in memory: a long session drops its oldest ones.
    static constexpr size_t kKeptLines = 4096;
    const std::optional<std::filesystem::path>& File() const { return file_; }
    void Record(const std::string& service, const std::string& event, nlohmann::json values = nlohmann::json::object());
    size_t Count(const std::string& service, const std::string& event) const;
    std::vector<std::string> Events(const std::string& service) const;
    void Clear() { lines.clear(); }

    std::deque<AnalyticsLine> lines;
    // Called with each line as it is recorded (the headless runner prints them).
    std::function<void(const AnalyticsLine&)> echo;

private:
    std::optional<std::filesystem::path> file_;
    std::unique_ptr<engine::RotatingFile> out_;
};

}  // namespace QuibGames::Bundles::Services
