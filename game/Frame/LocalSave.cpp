#include "Frame/LocalSave.h"

#include "Frame/NumberFormat.h"

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

bool LocalSave::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }

int64_t LocalSave::GetLong(std::string_view key, int64_t defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string text = GetString(key, "");
    if (auto v = numfmt::ParseInt64(text)) return *v;
    engine::Log::Error("LocalSave: key " + std::string(key) + " holds \"" + text + "\", not a whole number");
    return defaultValue;
}

void LocalSave::SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string text = GetString(key, "");
    if (auto v = numfmt::ParseDouble(text)) return *v;
    engine::Log::Error("LocalSave: key " + std::string(key) + " holds \"" + text + "\", not a number");
    return defaultValue;
}

void LocalSave::SetDouble(std::string_view key, double value) { SetString(key, numfmt::Format0(value)); }

void LocalSave::SaveAll() { Store().Flush(); }
void LocalSave::DeleteAll() { Store().DeleteAll(); }
