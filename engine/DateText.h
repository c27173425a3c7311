#pragma once
// Dates and times in the "en-US" general format: "12/30/2026 3:10:45 PM".
#include <ctime>
#include <string>

namespace engine {
std::string FormatUsDateTime(const std::tm& tm);
}
