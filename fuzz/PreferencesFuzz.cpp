// Values read back from the preference store. The input gives values of any kind under the game's
// keys, or (one input in eight) describes the rows of a store file: key, kind and the three value
// columns, any of them of the wrong type or missing, opened as the game opens its store. Every key is
// then read back through each typed read the game uses (the store's own and LocalSave's encodings).
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <filesystem>

#include "Frame/LocalSave.h"
#include "FuzzSupport.h"
#include "UI/Util.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;

namespace {

// The keys the game reads at start-up, so most rows land on a real one.
const char* const kKeys[] = {"LEVEL",        "HeartNum",      "SpinLevel", "RecoverTime", "LastPlayTime",
                             "LEVEL_PROGRESS", "FinishGuide", "Gold",      "Diamond",     "Grade",
                             "PARKITEM_COUNT", "ITEM_PROGRESS", "PropNum", "OpenMusic",   "OpenVirate",
                             "CurLanguage",  "BestScore"};

void BindFuzzed(sqlite3_stmt* st, int column, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: sqlite3_bind_null(st, column); break;
        case 1: sqlite3_bind_int64(st, column, in.ConsumeIntegral<int64_t>()); break;
        case 2: sqlite3_bind_double(st, column, in.ConsumeFloatingPoint<double>()); break;
        default: {
            std::string text = in.ConsumeRandomLengthString(64);
            if (in.ConsumeBool())
                sqlite3_bind_text(st, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(st, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
}

// Writes the store file the input describes, in the store's own table shape.
bool WriteStore(const fs::path& file, FuzzedDataProvider& in) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "ival INTEGER, fval REAL, sval TEXT); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?, ?, ?)", -1, &put, nullptr);
    const int rows = in.ConsumeIntegralInRange(0, 24);
    for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
        std::string key = in.ConsumeBool() ? kKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)]
                                           : in.ConsumeRandomLengthString(24);
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The kind column is an integer for the store, but a hand-edited file may hold anything.
        if (in.ConsumeBool())
            sqlite3_bind_int(put, 2, in.ConsumeIntegralInRange(-1, 3));
        else
            BindFuzzed(put, 2, in);
        for (int column = 3; column <= 5; ++column) BindFuzzed(put, column, in);
        sqlite3_step(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Values of any kind under the game's keys (or others), set straight into the engine's store.
void SetFuzzed(engine::Preferences& live, FuzzedDataProvider& in) {
    const int rows = in.ConsumeIntegralInRange(0, 24);
    for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
        std::string key = in.ConsumeBool() ? kKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)]
                                           : in.ConsumeRandomLengthString(24);
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: live.SetInt(key, in.ConsumeIntegral<int32_t>()); break;
            case 1: live.SetFloat(key, in.ConsumeFloatingPoint<float>()); break;
            default: live.SetString(key, in.ConsumeRandomLengthString(64));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& game = fuzz::Game();
    if (size < 1) return 0;
    auto& live = game.prefs();
    live.DeleteAll();
    // One input in eight goes through a store file (slow: a database is written and opened); the
    // others set their values in the store directly.
    FuzzedDataProvider in(data + 1, size - 1);
    if (data[0] % 8 == 0) {
        const fs::path file = fuzz::Scratch() / "prefs.db";
        if (!WriteStore(file, in)) return 0;
        engine::Preferences store(file);
        for (auto& [key, value] : store.Snapshot()) {
            store.GetInt(key);
            store.GetFloat(key);
            store.GetString(key);
            // The game's reads go through its engine's store: give it the same values.
            std::visit([&, &key = key](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>) live.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>) live.SetFloat(key, v);
                else live.SetString(key, v);
            }, value);
        }
    } else {
        SetFuzzed(live, in);
    }
    for (auto& [key, value] : live.Snapshot()) {
        LocalSave::GetInt(key, 1);
        LocalSave::GetFloat(key, 0);
        LocalSave::GetString(key, "");
        LocalSave::GetBool(key, true);
        LocalSave::GetLong(key, 0);
        LocalSave::GetDouble(key, 0);
        LocalSave::GetList<int>(key);
        double amount = 0;
        Util::TryDoubleParse(LocalSave::GetString(key, "0"), amount);
    }
    live.CommitFrame();
    return 0;
}
