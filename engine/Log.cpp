/*
 * Passes log lines to the installed sinks through one process-wide state. Log::Write filters by
 * the enabled flag and the minimum level, then builds a LogLine and gives it to the sinks in the
 * order they were added. ScopedLogCapture adds a sink of its own for its lifetime, so it sees only
 * lines that pass the same filter.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel minLevel = LogLevel::Debug;
    bool enabled = true;
};

// Built at the first call, so code that runs during static initialisation can already log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    if (!state.enabled || level < state.minLevel) return;
    LogLine line{level, std::string(text)};
    // A sink may add or remove sinks while writing; iterate over a copy.
    auto sinks = state.sinks;
    // The copied pointers keep a sink alive even if it removes itself while writing. A sink added
    // during the loop gets its first line from the next Write.
    for (auto& sink : sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    // Null is refused because Write calls through every stored pointer. A sink added twice
    // receives each line twice, and RemoveSink takes out both entries.
    if (sink) State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() { State().sinks.clear(); }

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
// Must stay the same test as in Write, or callers would skip text that is wanted.
bool Log::Wants(LogLevel level) {
    const auto& state = State();
    return state.enabled && level >= state.minLevel;
}

void StderrSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
}

void FileSink::Write(const LogLine& line) {
    file_.Append(std::string("[") + LogLevelName(line.level) + "] " + line.text + '\n');
}

bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds 1. An empty text matches every
// line.
size_t CaptureSink::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

std::vector<std::string> CaptureSink::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

// Ownership is shared with the log, so the captured lines stay readable even after ClearSinks.
ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
