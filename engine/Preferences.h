#pragma once
// The key-value preference store: ints, floats and strings kept in memory and persisted in SQLite
// (WAL). Changes made during a frame are committed at the end of that frame (synchronous=NORMAL);
// Flush commits with a full sync. Only a file SQLite finds damaged (corrupt, not a database), or an
// empty or missing file beside a write-ahead log, is moved aside under a new name, all its parts (the
// log and its index) together, and the store starts empty; no part is ever deleted. Only regular
// files are opened: anything else in the store's place is left as it is and the run plays in memory. A file that cannot be written (a read-only
// folder, a full disk, an I/O error) is read as far as it can be, the run goes on in memory and the
// writes are tried again now and then; the store then reports that it is not saving.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Storage failures a test can impose on every store opened while it is set: `readOnly` opens the file
// for reading only, as SQLite does on a file or folder it may not write, so every write fails with
// SQLite's read-only error; `maxPages` caps the file at that many pages, so a write that needs more
// fails as on a full disk.
struct StorageFaults {
    bool readOnly = false;
    int maxPages = 0;
};
class ScopedStorageFaults {
public:
    explicit ScopedStorageFaults(StorageFaults faults);
    ~ScopedStorageFaults();
    ScopedStorageFaults(const ScopedStorageFaults&) = delete;
    ScopedStorageFaults& operator=(const ScopedStorageFaults&) = delete;

private:
    StorageFaults previous_;
};

class Preferences {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // A store kept in memory only (tests, or when no file can be used).
    Preferences();
    // ReadOnly reads the file (when there is one) and never writes it: another game holds it.
    enum class Access { ReadWrite, ReadOnly };
    // Opens (or creates, 0600 in a folder made 0700) the store file; see above for a file that
    // cannot be read.
    explicit Preferences(const std::filesystem::path& file, Access access = Access::ReadWrite);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key stored with another kind gives the default, and is logged as an error (once per key and
    // kind asked for).
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;
    // Logs a stored value that cannot be used as an error, once per key and complaint: some keys are
    // read every frame.
    void LogBadValue(std::string_view key, const std::string& complaint) const;

    void SetInt(std::string_view key, int32_t value) { Set(key, Value{value}); }
    void SetFloat(std::string_view key, float value) { Set(key, Value{value}); }
    void SetString(std::string_view key, std::string_view value) { Set(key, Value{std::string(value)}); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // End of frame: writes this frame's changes in one transaction.
    void CommitFrame();
    // Writes pending changes with a full sync to storage.
    void Flush();

    bool IsPersistent() const { return db_ != nullptr; }
    // False while this run's changes cannot reach the file (see above), or once the file is known not
    // to last (ReportNotKept); `SavingProblem` says why.
    bool IsSaving() const { return savingProblem_.empty() && notKept_.empty(); }
    const std::string& SavingProblem() const { return savingProblem_.empty() ? notKept_ : savingProblem_; }
    // The file is written but what holds it will not keep it (the page's storage, refused by the
    // browser): from here on the store reports that it is not saving, for the rest of the run, and
    // writes the file as before.
    void ReportNotKept(const std::string& why);
    bool HasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }
    const std::filesystem::path& File() const { return file_; }
    // Where a store that could not be read was moved to (empty when nothing was moved): its main file,
    // or its write-ahead log when there was no main file.
    const std::filesystem::path& MovedAside() const { return movedAside_; }
    size_t Size() const { return values_.size(); }
    std::map<std::string, Value> Snapshot() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Set(std::string_view key, Value value);
    void LogWrongKind(std::string_view key, const Value& stored, const char* wanted, const std::string& shownDefault) const;
    static const char* KindName(const Value& value);
    // SQLite's result code (SQLITE_OK on success); `error` says what failed.
    int Open(std::string& error);
    int OpenForReading(std::string& error);
    int Load(std::string& error);
    void StopSaving(const std::string& why, bool retry);
    void OpenReadOnly();
    // Moves every part of the damaged store aside and starts an empty one; `error` says what was wrong.
    void SetAsideAndStartEmpty(const std::string& error);
    bool ReopenForWriting();
    void CloseDb();
    bool Commit(bool fullSync);
    bool Exec(const char* sql, std::string* error = nullptr);

    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
    // Key → new value, or nothing for a deleted key, in the order of change.
    using PendingMap = std::map<std::string, std::optional<Value>, std::less<>>;
    PendingMap pending_;
    // The entries of committed frames, kept with their room for the next frames' changes: a value
    // written again and again in play (a countdown) allocates nothing.
    std::vector<PendingMap::node_type> spare_;
    void MarkPending(std::string_view key, std::optional<Value> value);
    void ClearPending();
    bool deleteAllPending_ = false;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;  // kept prepared for the life of the connection
    sqlite3_stmt* del_ = nullptr;
    bool commitFailureLogged_ = false;
    mutable std::set<std::string> badValuesLogged_;  // "key|complaint"
    std::string savingProblem_;
    std::string notKept_;
    bool Writing() const { return savingProblem_.empty(); }
    // Whether writes are tried again: only when what is in memory holds all the file held, so a
    // later write never puts a fresh start over progress that could not be read.
    bool retryWrites_ = false;
    int commitsUntilRetry_ = 0;
};

}  // namespace engine
