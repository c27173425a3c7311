/*
 * Turns each recorded event into a line that goes to its destinations in a fixed order: the file
 * if one is set, the echo hook, then the in-memory deque that Count and Events search. SetFile
 * decides whether there is a file; without one, recording goes on in memory. One static recorder
 * is shared by the services, whose lines are told apart by service name.
 */
#include "SDK/Services/AnalyticsRecorder.h"


#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace QuibGames::Bundles::Services {

std::string AnalyticsLine::ToJson() const {
    // Values may carry text from content or the save: bytes that are not UTF-8 are written as U+FFFD.
    return engine::DumpJson(nlohmann::json{{"service", service}, {"event", event}, {"values", values}, {"time", time}});
}

AnalyticsRecorder& AnalyticsRecorder::Instance() {
    static AnalyticsRecorder recorder;
    return recorder;
}

void AnalyticsRecorder::SetFile(std::optional<std::filesystem::path> file) {
    file_ = std::move(file);
    if (file_ && file_->has_parent_path()) {
        std::string error;
        if (!engine::files::MakePrivateFolder(file_->parent_path(), error))
            engine::Log::Error("analytics: cannot make the folder of " + file_->string() + ": " + error);
    }
    // The old file is let go before the early return, so passing no path stops the writing.
    out_.reset();
    if (!file_) return;
    out_ = std::make_unique<engine::RotatingFile>(file_->string(), engine::RotatingFile::kDefaultLimit);
    if (!out_->IsOpen()) engine::Log::Error("analytics: cannot write " + file_->string());
}

void AnalyticsRecorder::Record(const std::string& service, const std::string& event, nlohmann::json values) {
    AnalyticsLine line{service, event, std::move(values), 0};
    // Without an engine the time stays 0.
    if (auto* eng = engine::Engine::TryGet()) line.time = eng->clock().Time();
    if (out_) out_->Append(line.ToJson() + '\n');
    if (echo) echo(line);
    // The line is moved away here, so the file and echo must be served first. Once 4096 lines are
    // held, the next one pushes out the oldest, and Count and Events no longer see it.
    lines.push_back(std::move(line));
    if (lines.size() > kKeptLines) lines.pop_front();
}

size_t AnalyticsRecorder::Count(const std::string& service, const std::string& event) const {
    size_t n = 0;
    for (auto& l : lines)
        if (l.service == service && l.event == event) ++n;
    return n;
}

std::vector<std::string> AnalyticsRecorder::Events(const std::string& service) const {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.service == service) out.push_back(l.event);
    return out;
}

}  // namespace QuibGames::Bundles::Services
