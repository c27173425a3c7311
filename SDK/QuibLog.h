/*
 * Declares a static front to the engine's log. The level is one value for the whole program and
 * starts at DEBUG, so messages of all three kinds pass it even before Initialize is called.
 */
#pragma once
// The service layer's log: levels ERROR, WARNING, DEBUG and lines " QuibSDKBundle/<tag>: <message>".
#include <string>
#include <string_view>

// The order matters: the filters compare with greater-than, so WARNING lets LogW through but not
// Log.
enum class QuibLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class QuibLog {
public:
    static constexpr std::string_view TAG = "QuibSDKBundle";
    static void Initialize(QuibLogLevel level);
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    static std::string Format(std::string_view tag, std::string_view message);
    static void EnableLogs();
    static void DisableLogs();
    static bool IsLogsEnabled();
    static QuibLogLevel Level() { return _logLevel; }

private:
    static inline QuibLogLevel _logLevel = QuibLogLevel::DEBUG;
};
