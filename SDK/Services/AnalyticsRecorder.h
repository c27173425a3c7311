#pragma once
// Where the local analytics stand-ins put what they receive: one JSON line per event (service,
// event, values, game time) appended to a file, and kept in memory for tests and tools.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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
    const std::optional<std::filesystem::path>& File() const { return file_; }
    void Record(const std::string& service, const std::string& event, nlohmann::json values = nlohmann::json::object());
    size_t Count(const std::string& service, const std::string& event) const;
    std::vector<std::string> Events(const std::string& service) const;
    void Clear() { lines.clear(); }

    std::vector<AnalyticsLine> lines;
    // Called with each line as it is recorded (the headless runner prints them).
    std::function<void(const AnalyticsLine&)> echo;

private:
    std::optional<std::filesystem::path> file_;
};

}  // namespace QuibGames::Bundles::Services
