/*
 * Passes service-layer messages on to the engine's log, filtering them by the level kept in the
 * class. Both this level and the engine's own setting must let an informational line or a warning
 * through.
 */
#include "SDK/QuibLog.h"

#include "engine/Log.h"

// Also switches the engine's log back on, undoing an earlier DisableLogs.
void QuibLog::Initialize(QuibLogLevel level) {
    _logLevel = level;
    EnableLogs();
}

std::string QuibLog::Format(std::string_view tag, std::string_view message) {
    return " QuibSDKBundle/" + std::string(tag) + ": " + std::string(message);
}

void QuibLog::Log(std::string_view tag, std::string_view message) {
    // Wants is asked before Format so that a dropped message costs no string building.
    if (_logLevel > QuibLogLevel::WARNING && engine::Log::Wants(engine::LogLevel::Info))
        engine::Log::Info(Format(tag, message));
}

void QuibLog::LogW(std::string_view tag, std::string_view message) {
    if (_logLevel > QuibLogLevel::ERROR && engine::Log::Wants(engine::LogLevel::Warning))
        engine::Log::Warning(Format(tag, message));
}

// Errors skip the level test and pass at every level.
void QuibLog::LogE(std::string_view tag, std::string_view message) { engine::Log::Error(Format(tag, message)); }

void QuibLog::EnableLogs() { engine::Log::SetEnabled(true); }
void QuibLog::DisableLogs() { engine::Log::SetEnabled(false); }
bool QuibLog::IsLogsEnabled() { return engine::Log::IsEnabled(); }
