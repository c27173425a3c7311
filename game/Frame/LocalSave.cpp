/*
 * Gives each stored value a typed form on top of the engine's preference store. Ints, floats and
 * strings pass straight through; booleans travel as ints, and 64-bit numbers and doubles as
 * strings parsed again on reading. A value that does not fit its type is logged and replaced by a
 * usable one. Setters only hand the value to the store; SaveAll is the call that flushes it.
 */
#include "Frame/LocalSave.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "Frame/NumberFormat.h"
#include "engine/JsonText.h"

int LocalSave::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

int LocalSave::GetIntIn(std::string_view owner, std::string_view key, int defaultValue, int lo, int hi) {
    const int stored = GetInt(key, defaultValue);
    // Needs lo <= hi. With 0..5, a stored 12 becomes 5 and is written back. The default takes the
    // same path, so it should lie within the bounds too.
    const int kept = std::clamp(stored, lo, hi);
    if (kept == stored) return stored;
    engine::Log::Error(std::string(owner) + ": stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                       std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(kept));
    SetInt(key, kept);
    return kept;
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    int v = GetInt(key, defaultValue ? 1 : 0);
    // Only 1 reads true; another number is logged (a key of another kind gives the default, logged by
    // the store).
    if (v != 0 && v != 1)
        Store().LogBadValue(key, "LocalSave: key " + std::string(key) + " holds " + std::to_string(v) +
                                     ", not 1 or 0; read as false");
    return v == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return Store().HasKey(key); }

namespace {
// The stored text under key; nothing when it is missing or holds another kind (the store logs that).
std::optional<std::string> StoredText(engine::Preferences& store, std::string_view key) {
    auto v = store.Get(key);
    if (!v) return std::nullopt;
    // A pointer to the variant makes get_if answer null for another kind instead of throwing.
    if (auto* text = std::get_if<std::string>(&*v)) return *text;
    // Called for its log message alone; the returned string is dropped.
    store.GetString(key);
    return std::nullopt;
}

// A stored text as it goes into a message: bytes that are not UTF-8 shown as U+FFFD, long text cut.
std::string Shown(const std::string& text) {
    constexpr size_t kMost = 80;
    // The cut comes before the dump, so it can't split an escape sequence. The 80 counts raw
    // bytes, and the dumped text may be longer.
    std::string shown = engine::DumpJson(text.size() > kMost ? text.substr(0, kMost) + "..." : text);
    return shown;
}
}  // namespace

int64_t LocalSave::GetLong(std::string_view key, int64_t defaultValue) {
    auto text = StoredText(Store(), key);
    if (!text) return defaultValue;
    // A number too large for 64 bits fails to parse as well and ends in the default.
    if (auto v = numfmt::ParseInt64(*text)) return *v;
    Store().LogBadValue(key, "LocalSave: key " + std::string(key) + " holds " + Shown(*text) +
                                 ", not a whole number; the default " + std::to_string(defaultValue) + " is used");
    return defaultValue;
}

void LocalSave::SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    auto text = StoredText(Store(), key);
    if (!text) return defaultValue;
    // ParseDouble accepts "NaN" and "Infinity", so the finite check is what keeps them out of the
    // caller's sums.
    if (auto v = numfmt::ParseDouble(*text); v && std::isfinite(*v)) return *v;
    Store().LogBadValue(key, "LocalSave: key " + std::string(key) + " holds " + Shown(*text) +
                                 ", not a number; the default " + numfmt::Format0(defaultValue) + " is used");
    return defaultValue;
}

// Format0 drops the fraction: 2.5 is stored as "3" and reads back as 3.
void LocalSave::SetDouble(std::string_view key, double value) { SetString(key, numfmt::Format0(value)); }

void LocalSave::SaveAll() { Store().Flush(); }
void LocalSave::DeleteAll() { Store().DeleteAll(); }
