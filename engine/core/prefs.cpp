#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {

namespace {
// At open another program may be finishing a write of its own; that takes
// milliseconds, so a short wait covers it without holding up the start.
constexpr int kOpenWaitMs = 250;
// When the store closes, pending writes may wait this long for the file.
constexpr int kCloseWaitMs = 2000;
// Frames between retries of writes that found the file busy.
constexpr int kRetryFrames = 30;
// The mark a store of this game carries in its header (SQLite's application id): "HOLD".
constexpr int32_t kApplicationId = 0x484f4c44;
// The one table of a store, as SQLite keeps its statement; an earlier build's store,
// without the mark, holds only this.
constexpr std::string_view kTable = "prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// Backups of damaged stores beside the file; past these the next is left in place.
constexpr int kMaxBackups = 100;
}  // namespace

// --- in-memory view shared by both stores -------------------------------------------

int32_t Prefs::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::setInt(std::string_view key, int32_t value) {
    std::string k(key);
    values_[k] = value;
    storeInt(k, value);
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    std::string k = it->first;
    values_.erase(it);
    eraseKey(k);
}

void Prefs::deleteAll() {
    values_.clear();
    eraseAll();
}

// --- SQLite file ---------------------------------------------------------------------------

std::string defaultPrefsPath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".local" / "share";
    else base = fs::temp_directory_path();
    return (base / "holdout" / "prefs.db").string();
}

namespace {

/// Whose a file is. Unknown: it cannot be told yet (unreadable now, or
/// unmarked with a crashed write to roll back first).
enum class Ownership { None, Ours, Earlier, NotOurs, Unknown };

std::string fromColumn(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

/// A database without the mark is an earlier build's store when it holds the
/// game's table and nothing else; Unknown when its tables cannot be read.
Ownership earlierStore(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &st, nullptr);
    bool table = false, other = false;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (fromColumn(st, 0) == "table" && fromColumn(st, 1) == "prefs" &&
            fromColumn(st, 2) == "CREATE TABLE " + std::string(kTable))
            table = true;
        else if (!(fromColumn(st, 0) == "index" && fromColumn(st, 1) == "sqlite_autoindex_prefs_1")) other = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = "is a database without this game's mark whose tables cannot be read; it may be another program's";
        return Ownership::Unknown;
    }
    if (table && !other) return Ownership::Earlier;
    why = "is another program's database (it has no mark of this game and holds other tables)";
    return Ownership::NotOurs;
}

/// Whose the file at `path` is, and when not ours, why (completing "the path ...").
Ownership ownershipOf(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return Ownership::None;
    if (ec) return Ownership::Unknown;
    if (st.type() == fs::file_type::directory) {
        why = "is a folder";
        return Ownership::NotOurs;
    }
    if (st.type() != fs::file_type::regular) {
        why = "is not a regular file";
        return Ownership::NotOurs;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return Ownership::Unknown;  // not readable now: SQLite will not open it either
    char header[100] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0 && fs::file_size(path, ec) == 0 && !ec) return Ownership::None;  // empty: nothing to lose
    if (got < static_cast<std::streamsize>(sizeof header) ||
        std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16)) {
        why = "is not a preference file (not an SQLite database)";
        return Ownership::NotOurs;
    }
    uint32_t id = 0;
    for (int i = 68; i < 72; ++i) id = id << 8 | static_cast<unsigned char>(header[i]);
    if (id == static_cast<uint32_t>(kApplicationId)) return Ownership::Ours;
    if (id != 0) {
        why = "is another program's database (application id " + std::to_string(id) + ")";
        return Ownership::NotOurs;
    }
    // No store of the game's keeps a write-ahead log, and even a read-only
    // look at a file that does would make the log's files beside it.
    if (header[18] == 2 || header[19] == 2) {
        why = "is another program's database (it has no mark of this game and keeps a write-ahead log)";
        return Ownership::NotOurs;
    }
    // Read-only: a look at another program's file must never change it.
    sqlite3* db = nullptr;
    Ownership owner = Ownership::Unknown;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) owner = earlierStore(db, why);
    sqlite3_close(db);
    // A write cut short leaves its journal beside the file, and a read-only
    // look cannot roll it back: the store's own open does, and looks again.
    if (owner == Ownership::Unknown && !fs::exists(path + "-journal", ec)) return Ownership::NotOurs;
    return owner;
}

/// The same, once the file is open for the store (any cut-short write rolled back).
Ownership ownershipOf(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int64_t id = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        id = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (id == kApplicationId) return Ownership::Ours;
    if (id == 0) {
        const Ownership owner = earlierStore(db, why);
        return owner == Ownership::Unknown ? Ownership::NotOurs : owner;
    }
    why = "is not a preference file of this game";
    return Ownership::NotOurs;
}

}  // namespace

std::string prefsPathProblem(const std::string& path) {
    // SQLite reads these as a store that vanishes when it closes: nothing would persist.
    if (path.empty()) return "names no file";
    if (path == ":memory:") return "is SQLite's name for a store in memory, not a file";
    // This SQLite reads "file:..." as a URI, which may name a store in memory or options.
    if (path.rfind("file:", 0) == 0) return "is read by SQLite as a URI, not a file path";
    std::string why;
    return ownershipOf(path, why) == Ownership::NotOurs ? why : std::string();
}

std::unique_ptr<FilePrefs> FilePrefs::open(const std::string& path) {
    if (std::string why = prefsPathProblem(path); !why.empty()) {
        log("prefs: \"" + path + "\" " + why + "; it is left alone and settings last only for this run");
        return nullptr;
    }
    std::unique_ptr<FilePrefs> p(new FilePrefs());
    p->path_ = path;
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    OpenResult result = p->openFile(kOpenWaitMs);
    if (result == OpenResult::Ok) return p;
    if (result == OpenResult::Unwritable) {
        p->replaceUnwritable();
        return p;
    }
    if (result == OpenResult::NotOurs) {  // told once its cut-short write was rolled back, or changed since the look
        log("prefs: \"" + path + "\" is not this game's file; it is left alone and settings last only for this run");
        return nullptr;
    }
    if (result == OpenResult::Damaged) {
        const Salvage kept = p->salvage();
        p->values_ = kept.rows;
        p->replaceDamaged(p->damage_);
        p->logSalvage(kept);
        return p;
    }
    // Busy with another run of the game, or not ours to open: the file
    // itself may be fine, so it is left alone, and this run's writes wait
    // for it (tried again with the retries of busy writes).
    p->close();
    p->values_.clear();
    log("prefs: \"" + path + "\" is in use or cannot be opened; settings hold for this run and are written "
        "once it opens");
    p->unopened_ = true;
    return p;
}

FilePrefs::~FilePrefs() {
    if (unopened_ && hasPending()) openLate(kCloseWaitMs);
    if (hasPending()) {
        if (db_) sqlite3_busy_timeout(db_, kCloseWaitMs);
        if (!flush()) log("prefs: \"" + path_ + "\" stayed busy; the last settings of this run were not stored");
    }
    close();
}

void FilePrefs::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool FilePrefs::exec(const char* sql) {
    if (!db_) return false;
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    log(std::string("prefs: ") + (err ? err : "error") + " in \"" + path_ + "\"");
    sqlite3_free(err);
    return false;
}

bool FilePrefs::moveAside(const std::string& why) {
    // Each backup keeps its own name: an earlier damaged file may hold what this one lost.
    std::string aside;
    for (int n = 1; n <= kMaxBackups && aside.empty(); ++n) {
        std::string name = path_ + ".damaged";
        if (n > 1) name.append(1, '.').append(std::to_string(n));
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) aside = std::move(name);
    }
    if (aside.empty()) {
        log("prefs: \"" + path_ + "\" " + why + ", and " + std::to_string(kMaxBackups) +
            " backups of damaged files already stand beside it; it is left as it is and settings last only for this run");
        return false;
    }
    std::error_code moved, removed;
    std::filesystem::rename(path_, aside, moved);
    if (!moved) {
        log("prefs: \"" + path_ + "\" " + why + "; moved it to \"" + aside + "\" and started a fresh store");
        return true;
    }
    if (std::filesystem::remove(path_, removed)) {
        log("prefs: \"" + path_ + "\" " + why + " and could not be moved aside (" + moved.message() +
            "); removed it and started a fresh store");
        return true;
    }
    log("prefs: \"" + path_ + "\" " + why + ", and could neither be moved aside (" + moved.message() +
        ") nor removed (" + (removed ? removed.message() : std::string("still there")) +
        "); it is left as it is and settings last only for this run");
    return false;
}

namespace {
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
}  // namespace

namespace {
/// A row of (key, value) into `out`; false, and nothing stored, for a value that is no 32-bit whole number.
bool readRow(sqlite3_stmt* st, std::map<std::string, int32_t, std::less<>>& out) {
    const unsigned char* key = sqlite3_column_text(st, 0);
    if (!key || sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out[reinterpret_cast<const char*>(key)] = static_cast<int32_t>(v);
    return true;
}
}  // namespace

FilePrefs::OpenResult FilePrefs::openFile(int waitMs) {
    // Whether a failure means a damaged file or one we merely cannot use now.
    auto failed = [this](int rc) {
        switch (rc & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_READONLY:
            case SQLITE_AUTH:
            case SQLITE_IOERR:
            case SQLITE_FULL: return OpenResult::Unavailable;
            // A damaged schema can make reading it ask for more memory than
            // exists, on every run. When a megabyte can still be had, memory
            // is not short: the file is what fails.
            case SQLITE_NOMEM: {
                void* probe = sqlite3_malloc(1 << 20);
                sqlite3_free(probe);
                if (!probe || !db_) return OpenResult::Unavailable;
                break;
            }
            default:
                if (!db_) return OpenResult::Unavailable;
                break;
        }
        damage_ = std::string("could not be read (") + sqlite3_errmsg(db_) + ")";
        return OpenResult::Damaged;
    };
    std::string notOurs;
    Ownership owner = ownershipOf(path_, notOurs);
    if (owner == Ownership::NotOurs) return OpenResult::NotOurs;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(db_, waitMs);
    if (owner == Ownership::Unknown && (owner = ownershipOf(db_, notOurs)) == Ownership::NotOurs) return OpenResult::NotOurs;
    // The full check: a file whose pages are sound but whose index no longer
    // matches its rows passes the quick one, and then every write goes astray.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &st, nullptr)) != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(st);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failed(rc);
    if (!ok) {
        damage_ = "fails the full integrity check";
        return OpenResult::Damaged;
    }
    // A new store gets its table and the mark that tells it is this game's
    // in one write, so no store of this build's ever stands without the mark.
    const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
    const std::string create = "CREATE TABLE IF NOT EXISTS " + std::string(kTable);
    if (!exec("PRAGMA synchronous=FULL") ||
        !exec((owner == Ownership::None ? "BEGIN IMMEDIATE; " + create + "; " + mark + "; COMMIT" : create).c_str())) {
        rc = sqlite3_errcode(db_);
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        return failed(rc);
    }
    // A sound file whose prefs table has another shape (no unique key, other
    // columns) would refuse every write for good: it is no store of ours.
    if ((rc = sqlite3_prepare_v2(db_, kUpsertSql, -1, &st, nullptr)) != SQLITE_OK) return failed(rc);
    sqlite3_finalize(st);
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr)) != SQLITE_OK)
        return failed(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) readRow(st, values_);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc);
    // Readable but refused for writing by the library itself, where the disk
    // allows writing: every write of every run would wait in vain. (A file
    // the disk protects is left as it is, and its writes wait.)
    if (sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) return OpenResult::Unwritable;
    // An earlier build's store takes the mark.
    if (owner == Ownership::Earlier && !exec(mark.c_str())) return failed(sqlite3_errcode(db_));
    // From here on no write waits for the file: a busy one is kept and retried.
    sqlite3_busy_timeout(db_, 0);
    return OpenResult::Ok;
}

// --- writes -----------------------------------------------------------------------------------

void FilePrefs::storeInt(const std::string& key, int32_t value) {
    if (!keepsWrites()) return;
    pending_[key] = value;
    flush();
}

void FilePrefs::eraseKey(const std::string& key) {
    if (!keepsWrites()) return;
    pending_[key] = std::nullopt;
    flush();
}

void FilePrefs::eraseAll() {
    if (!keepsWrites()) return;
    pending_.clear();
    pendingClear_ = true;
    flush();
}

void FilePrefs::frameEnd() {
    if (!keepsWrites() || !hasPending() || ++framesSinceTry_ < kRetryFrames) return;
    framesSinceTry_ = 0;
    if (unopened_) openLate(0);  // no frame waits for the file
    flush();
}

void FilePrefs::openLate(int waitMs) {
    auto thisRun = std::move(values_);
    values_.clear();
    const OpenResult result = openFile(waitMs);
    if (result == OpenResult::Unavailable || result == OpenResult::NotOurs) {
        close();
        values_ = std::move(thisRun);
        if (result == OpenResult::Unavailable) return;
        log("prefs: \"" + path_ + "\" opens now but is not this game's file; it is left alone and settings last "
            "only for this run");
        unopened_ = false;
        pending_.clear();
        pendingClear_ = false;
        return;
    }
    unopened_ = false;
    Salvage kept;
    if (result == OpenResult::Damaged) values_ = (kept = salvage()).rows;
    // What the file holds, under what this run wrote (the pending writes).
    if (pendingClear_) values_.clear();
    for (const auto& [key, value] : pending_) {
        if (value) values_[key] = *value;
        else values_.erase(key);
    }
    if (result == OpenResult::Damaged) {
        replaceDamaged(damage_);
        logSalvage(kept);
        return;
    }
    if (result == OpenResult::Unwritable) {
        replaceUnwritable();
        return;
    }
    log("prefs: \"" + path_ + "\" opens now; the settings this run wrote go into it");
}

FilePrefs::Salvage FilePrefs::salvage() const {
    Salvage s;
    if (!db_) {
        s.broke = "the file did not open";
        return s;
    }
    // A scan stops at the first page it cannot read; the one from the other
    // end of the table then reaches the rows beyond it.
    bool whole = false;
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY rowid", "SELECT key, value FROM prefs ORDER BY rowid DESC"}) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        std::map<std::string, int32_t, std::less<>> rows;
        int leftOut = 0;
        while (st && (rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!readRow(st, rows)) ++leftOut;
        if (rc != SQLITE_DONE && s.broke.empty()) s.broke = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        rows.merge(s.rows);
        s.rows = std::move(rows);
        if (rc == SQLITE_DONE) {  // every row, in one pass
            whole = true;
            s.leftOut = leftOut;
            break;
        }
        s.leftOut = std::max(s.leftOut, leftOut);
    }
    if (whole) s.broke.clear();
    return s;
}

void FilePrefs::logSalvage(const Salvage& s) const {
    const std::string n = std::to_string(s.rows.size()) + (s.rows.size() == 1 ? " setting" : " settings");
    std::string line = "prefs: from the damaged \"" + path_ + "\", ";
    if (s.broke.empty()) line += "every row read: " + n + " kept";
    else if (s.rows.empty()) line += "no row could be read (" + s.broke + "); every setting in it is lost";
    else line += n + " read and kept; reading stopped at a damaged page (" + s.broke + "), and any rows on it are lost";
    if (s.leftOut > 0)
        line += "; " + std::to_string(s.leftOut) + (s.leftOut == 1 ? " row was" : " rows were") +
                " left out, its value no 32-bit whole number";
    log(line);
}

namespace {
int runKeyed(sqlite3* db, const char* sql, const std::string& key, const int32_t* value) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int(st, 2, *value);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
}  // namespace

bool FilePrefs::flush() {
    if (!db_) return false;
    if (!hasPending()) return true;
    int rc = run(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && pendingClear_) rc = run(db_, "DELETE FROM prefs");
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        rc = value ? runKeyed(db_, kUpsertSql, key, &*value)
                   : runKeyed(db_, "DELETE FROM prefs WHERE key = ?1", key, nullptr);
    }
    if (rc == SQLITE_OK) rc = run(db_, "COMMIT");
    if (rc == SQLITE_OK) {
        pending_.clear();
        pendingClear_ = false;
        if (waiting_) log("prefs: \"" + path_ + "\" is free again; the settings that waited are stored");
        waiting_ = false;
        return true;
    }
    const std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            if (replacing_) break;  // the fresh file failed at once: not a damage to move aside again
            replaceDamaged();
            return !hasPending();
        default: break;
    }
    // Busy, locked, full or read-only: the values hold in this run and are
    // written once the file takes them again.
    if (!waiting_)
        log("prefs: could not store settings in \"" + path_ + "\" (" + why +
            "); they hold for this run and are written once the file is free");
    waiting_ = true;
    return false;
}

void FilePrefs::replaceUnwritable() { replaceDamaged("can be read but not written by this build"); }

void FilePrefs::replaceDamaged(const std::string& why) {
    close();
    const auto thisRun = values_;  // what the fresh store starts from
    pending_.clear();
    pendingClear_ = false;
    const bool aside = moveAside(why);
    const bool fresh = aside && openFile(kOpenWaitMs) == OpenResult::Ok;
    values_ = thisRun;
    if (!fresh) {
        close();
        if (aside) log("prefs: \"" + path_ + "\" cannot be created; settings last only for this run");
        return;
    }
    for (const auto& [key, value] : values_) pending_[key] = value;
    replacing_ = true;
    flush();
    replacing_ = false;
}

}  // namespace engine
