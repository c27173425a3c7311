#include "engine/Preferences.h"

#include <sqlite3.h>

#include <ctime>
#include <sstream>

#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// The files a store is made of: the main file, its write-ahead log and the log's index.
constexpr const char* kParts[] = {"", "-wal", "-shm"};

uintmax_t SizeOr0(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

std::string TimeTag() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A name beside the file that nothing uses yet.
fs::path FreeAsideName(const fs::path& file) {
    std::string base = file.string() + ".unreadable-" + TimeTag();
    fs::path candidate = base;
    std::error_code ec;
    auto taken = [&](const fs::path& c) {
        for (const char* suffix : kParts)
            if (fs::exists(fs::symlink_status(c.string() + suffix, ec))) return true;
        return false;
    };
    for (int n = 1; taken(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

StorageFaults& Faults() {
    static StorageFaults faults;
    return faults;
}

// What SQLite says of a file it finds damaged; anything else (no permission, a full disk, an I/O
// error, a lock) says nothing about what the file holds.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Writes stopped by the storage are tried again after this many frame commits (and at every flush).
constexpr int kRetryCommits = 300;

}  // namespace

ScopedStorageFaults::ScopedStorageFaults(StorageFaults faults) : previous_(Faults()) { Faults() = faults; }
ScopedStorageFaults::~ScopedStorageFaults() { Faults() = previous_; }

Preferences::Preferences() = default;

Preferences::Preferences(const fs::path& file, Access access) : file_(file) {
    std::error_code ec;
    std::string error;
    if (access == Access::ReadWrite && file.has_parent_path() && !files::MakePrivateFolder(file.parent_path(), error))
        Log::Error("preferences: cannot make the folder of " + file_.string() + ": " + error);
    // Only regular files are opened: a FIFO in a part's place would keep the start waiting for ever,
    // and a folder or a device holds nothing of the player's.
    for (const char* suffix : kParts) {
        bool exists = false;
        std::string why;
        if (!files::IsRegularOrMissing(file_.string() + suffix, exists, why)) {
            Log::Error("preferences: " + why + ", not a preferences file; left as it is, starting with empty preferences");
            StopSaving(why, false);
            return;
        }
    }
    if (access == Access::ReadOnly) {
        OpenReadOnly();
        return;
    }
    const bool existed = fs::exists(file_, ec);
    // An empty (or missing) main file beside a log that holds pages: SQLite would take it for a new
    // store and delete the log, which holds the newest progress. It is kept, with the log, aside.
    if (SizeOr0(file_) == 0 && SizeOr0(file_.string() + "-wal") > 0) {
        SetAsideAndStartEmpty(std::string(existed ? "an empty file" : "no main file") + " beside a write-ahead log of " +
                              std::to_string(SizeOr0(file_.string() + "-wal")) + " bytes");
        return;
    }
    int rc = Open(error);
    if (rc == SQLITE_OK) rc = Load(error);
    if (rc == SQLITE_OK) return;
    CloseDb();
    values_.clear();
    if (!IsDamage(rc) && existed) {
        // The file may be sound: it only cannot be written (or not just now). Read what it holds, and
        // never move it or start over it.
        Log::Error("preferences: cannot open " + file_.string() + " for writing (" + error + ")");
        std::string readError;
        int readRc = OpenForReading(readError);
        if (readRc == SQLITE_OK) readRc = Load(readError);
        CloseDb();
        if (readRc == SQLITE_OK) {
            Log::Error("preferences: read " + std::to_string(values_.size()) + " values from " + file_.string() +
                       "; this run's changes are kept in memory and written when the file can be written again");
            StopSaving("cannot write " + file_.string() + ": " + error, true);
            return;
        }
        values_.clear();
        Log::Error("preferences: cannot read " + file_.string() + " either (" + readError +
                   "); it is left as it is and this run's preferences are kept in memory only");
        StopSaving("cannot read or write " + file_.string() + ": " + error, false);
        return;
    }
    if (!IsDamage(rc)) {
        // No file yet, and none can be made: play on in memory and try to make it later.
        Log::Error("preferences: cannot create " + file_.string() + " (" + error +
                   "); this run's preferences are kept in memory and written when the file can be made");
        StopSaving("cannot create " + file_.string() + ": " + error, true);
        return;
    }
    SetAsideAndStartEmpty(error);
}

// A store another game holds: read as it is now, never written.
void Preferences::OpenReadOnly() {
    std::error_code ec;
    StopSaving("this run only reads " + file_.string(), false);
    if (!fs::exists(file_, ec)) {
        Log::Info("preferences: no store at " + file_.string() + " yet; this run keeps its preferences in memory");
        return;
    }
    std::string error;
    int rc = OpenForReading(error);
    if (rc == SQLITE_OK) rc = Load(error);
    CloseDb();
    if (rc != SQLITE_OK) {
        values_.clear();
        Log::Error("preferences: cannot read " + file_.string() + " (" + error +
                   "); this run keeps its preferences in memory");
        return;
    }
    Log::Info("preferences: read " + std::to_string(values_.size()) + " values from " + file_.string() +
              "; this run does not write it");
}

void Preferences::SetAsideAndStartEmpty(const std::string& error) {
    std::error_code ec;
    // Every part goes under the same new name; none is deleted, and none is left behind for SQLite to
    // take as belonging to the new store.
    const fs::path aside = FreeAsideName(file_);
    std::string failure;
    for (const char* suffix : kParts) {
        const fs::path part = file_.string() + suffix;
        if (!fs::exists(fs::symlink_status(part, ec))) continue;
        const fs::path to = aside.string() + suffix;
        fs::rename(part, to, ec);
        if (ec) {
            failure = part.string() + ": " + ec.message();
            break;
        }
        if (movedAside_.empty()) movedAside_ = to;
    }
    if (failure.empty())
        Log::Error("preferences: cannot read " + file_.string() + " (" + error + "); moved it to " +
                   movedAside_.string() + " and starting with empty preferences");
    bool left = false;
    for (const char* suffix : kParts) left = left || fs::exists(fs::symlink_status(file_.string() + suffix, ec));
    if (left) {
        // A part could not be moved: never write over it, keep this run in memory.
        Log::Error("preferences: cannot read " + file_.string() + " (" + error + ") and cannot move it aside (" +
                   failure + "); keeping this run's preferences in memory only");
        StopSaving(file_.string() + " is damaged and could not be moved aside", false);
        return;
    }
    std::string again;
    int rc = Open(again);
    if (rc == SQLITE_OK) rc = Load(again);
    if (rc != SQLITE_OK) {
        CloseDb();
        values_.clear();
        Log::Error("preferences: cannot create " + file_.string() + " (" + again +
                   "); keeping this run's preferences in memory");
        StopSaving("cannot create " + file_.string() + ": " + again, !IsDamage(rc));
    }
}

void Preferences::StopSaving(const std::string& why, bool retry) {
    savingProblem_ = why;
    retryWrites_ = retry;
    commitsUntilRetry_ = kRetryCommits;
}

Preferences::~Preferences() {
    if (!file_.empty()) Commit(true);
    CloseDb();
}

bool Preferences::Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

int Preferences::Open(std::string& error) {
    const StorageFaults& faults = Faults();
    const int flags = faults.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A new store is the player's alone; its log and index take the main file's mode.
    if (!faults.readOnly) files::MakePrivateFile(file_);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return db_ ? sqlite3_extended_errcode(db_) : rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (faults.maxPages > 0) Exec(("PRAGMA max_page_count=" + std::to_string(faults.maxPages)).c_str());
    // A connection that cannot write fails here or at the first write: reading the schema, switching
    // to WAL and making the table all need a writable file (and folder, for the WAL's files).
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "ival INTEGER, fval REAL, sval TEXT)",
                            "BEGIN IMMEDIATE", "ROLLBACK"}) {
        if (!Exec(sql, &error)) return sqlite3_extended_errcode(db_);
    }
    // SQLite opens a file it may not write for reading only, and says so here.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = sqlite3_errstr(SQLITE_READONLY);
        return SQLITE_READONLY;
    }
    return SQLITE_OK;
}

// For a file that cannot be written: read-only, and where SQLite cannot make the WAL's shared-memory
// file beside it, as an unchanging file (only when the WAL is missing or empty: one with pages would
// hold newer values). A failed writable open on a full disk leaves just such an empty WAL.
int Preferences::OpenForReading(std::string& error) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        if (Exec("SELECT count(*) FROM sqlite_schema", &error)) return SQLITE_OK;
        rc = sqlite3_extended_errcode(db_);
    } else {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    CloseDb();
    std::error_code ec;
    if (IsDamage(rc) || SizeOr0(file_.string() + "-wal") > 0) return rc;
    char* uri = sqlite3_mprintf("file:%q?immutable=1", file_.c_str());
    rc = sqlite3_open_v2(uri, &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    return SQLITE_OK;
}

int Preferences::Load(std::string& error) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    int rc = sqlite3_step(check);
    bool ok = false;
    if (rc == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = verdict && std::string(verdict) == "ok";
    } else {
        error = sqlite3_errmsg(db_);
        rc = sqlite3_extended_errcode(db_);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return rc;
    if (!ok) {
        error = "integrity check failed";
        return SQLITE_CORRUPT;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case kInt: values_[key] = Value{static_cast<int32_t>(sqlite3_column_int64(st, 2))}; break;
            case kFloat: values_[key] = Value{static_cast<float>(sqlite3_column_double(st, 3))}; break;
            case kString: {
                const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
                values_[key] = Value{s ? std::string(s, static_cast<size_t>(sqlite3_column_bytes(st, 4))) : std::string()};
                break;
            }
            default: break;  // a kind this build does not know is left alone
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        rc = sqlite3_extended_errcode(db_);
    } else {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

void Preferences::CloseDb() {
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    put_ = del_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<Preferences::Value> Preferences::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

const char* Preferences::KindName(const Value& value) {
    switch (value.index()) {
        case 0: return "a whole number";
        case 1: return "a decimal number";
        default: return "a text";
    }
}

void Preferences::LogBadValue(std::string_view key, const std::string& complaint) const {
    if (!badValuesLogged_.insert(std::string(key) + "|" + complaint).second) return;
    Log::Error(complaint);
}

void Preferences::LogWrongKind(std::string_view key, const Value& stored, const char* wanted,
                               const std::string& shownDefault) const {
    LogBadValue(key, "preferences: key \"" + std::string(key) + "\" holds " + KindName(stored) + ", not " + wanted +
                         "; the default " + shownDefault + " is used");
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    LogWrongKind(it->first, it->second, "a whole number", std::to_string(defaultValue));
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    std::ostringstream shown;
    shown << defaultValue;
    LogWrongKind(it->first, it->second, "a decimal number", shown.str());
    return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    LogWrongKind(it->first, it->second, "a text", "\"" + std::string(defaultValue) + "\"");
    return std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::Set(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    MarkPending(key, std::move(value));
}

void Preferences::MarkPending(std::string_view key, std::optional<Value> value) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(value);
        return;
    }
    if (spare_.empty()) {
        pending_.emplace(std::string(key), std::move(value));
        return;
    }
    PendingMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key().assign(key.data(), key.size());
    node.mapped() = std::move(value);
    pending_.insert(std::move(node));
}

void Preferences::ClearPending() {
    while (!pending_.empty()) spare_.push_back(pending_.extract(pending_.begin()));
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkPending(key, std::nullopt);
}

void Preferences::DeleteAll() {
    values_.clear();
    ClearPending();
    badValuesLogged_.clear();  // the values they were about are gone
    deleteAllPending_ = true;
}

std::map<std::string, Preferences::Value> Preferences::Snapshot() const {
    return {values_.begin(), values_.end()};
}

bool Preferences::ReopenForWriting() {
    std::string error;
    if (Open(error) == SQLITE_OK) return true;
    CloseDb();
    return false;
}

bool Preferences::Commit(bool fullSync) {
    if (!db_ && !retryWrites_) {
        // In memory only: a store without a file, or a file this run must not write.
        ClearPending();
        deleteAllPending_ = false;
        return file_.empty();
    }
    if (!HasPendingChanges() && !fullSync && Writing()) return true;
    if (!Writing()) {
        // Writes stopped by the storage: tried again now and then, and at every flush.
        if (!fullSync && --commitsUntilRetry_ > 0) return false;
        commitsUntilRetry_ = kRetryCommits;
        if (!db_ && !ReopenForWriting()) return false;
    }
    std::string error;
    if (fullSync) Exec("PRAGMA synchronous=FULL");
    bool ok = Exec("BEGIN IMMEDIATE", &error);
    if (ok && deleteAllPending_) ok = Exec("DELETE FROM prefs", &error);
    if (ok && !pending_.empty() && !put_) {
        ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                                -1, &put_, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del_, nullptr) == SQLITE_OK;
        if (!ok) error = sqlite3_errmsg(db_);
    }
    sqlite3_stmt* put = put_;
    sqlite3_stmt* del = del_;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st = it->second ? put : del;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const Value& v = *it->second;
            if (auto* i = std::get_if<int32_t>(&v)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 4, *f);
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            ok = false;
            error = sqlite3_errmsg(db_);
        }
    }
    if (put) sqlite3_reset(put);
    if (del) sqlite3_reset(del);
    if (ok) ok = Exec("COMMIT", &error);
    if (!ok) Exec("ROLLBACK");
    if (ok && fullSync) Exec("PRAGMA wal_checkpoint(PASSIVE)");
    if (fullSync) Exec("PRAGMA synchronous=NORMAL");
    if (ok) {
        ClearPending();
        deleteAllPending_ = false;
        commitFailureLogged_ = false;
        if (!Writing()) {
            Log::Info("preferences: writing " + file_.string() + " again");
            savingProblem_.clear();
        }
    } else {
        // The changes stay pending and are tried again later.
        if (!commitFailureLogged_) Log::Error("preferences: cannot write " + file_.string() + ": " + error);
        commitFailureLogged_ = true;
        if (Writing()) StopSaving("cannot write " + file_.string() + ": " + error, true);
        CloseDb();  // the next try opens the file afresh
    }
    return ok;
}

void Preferences::ReportNotKept(const std::string& why) {
    if (!notKept_.empty()) return;
    notKept_ = why.empty() ? "the store is not kept" : why;
    Log::Error("preferences: " + file_.string() + " is not kept (" + notKept_ + "); this run's progress is lost when it ends");
}

void Preferences::CommitFrame() { Commit(false); }
void Preferences::Flush() { Commit(true); }

}  // namespace engine
