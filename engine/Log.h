#pragma once
// Process-wide log with levels and pluggable sinks (stderr, a file, an in-memory capture).
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RotatingFile.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Sinks are shared; removing a sink that is not installed does nothing.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Lines below this level are dropped before they reach any sink.
    static void SetMinLevel(LogLevel level);
    // Switches the whole log output on or off.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Whether a line of this level would reach the sinks: a caller can skip building the text.
    static bool Wants(LogLevel level);
};

// Writes "[level] text" lines to standard error.
class StderrSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Appends lines to a file; a file that cannot be opened makes the sink silent. With a size limit the
// file rotates (RotatingFile): at most two files of about the limit are kept.
class FileSink : public LogSink {
public:
    static constexpr size_t kRotateBytes = RotatingFile::kDefaultLimit;
    explicit FileSink(const std::string& path, size_t maxBytes = 0) : file_(path, maxBytes) {}
    bool IsOpen() const { return file_.IsOpen(); }
    void Write(const LogLine& line) override;
    static std::string RotatedPath(const std::string& path) { return RotatingFile::RotatedPath(path); }

private:
    RotatingFile file_;
};

// Keeps every line in memory, for tests and tools.
class CaptureSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    std::vector<std::string> Texts() const;
    std::vector<LogLine> lines;
};

// Installs a capture sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureSink& sink() { return *sink_; }
    bool Contains(std::string_view text) const { return sink_->Contains(text); }
    size_t Count(std::string_view text) const { return sink_->Count(text); }
    std::vector<std::string> Texts() const { return sink_->Texts(); }
    const std::vector<LogLine>& Lines() const { return sink_->lines; }

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
