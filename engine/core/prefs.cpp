#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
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

std::unique_ptr<FilePrefs> FilePrefs::open(const std::string& path) {
    // SQLite takes both for a store that vanishes when it closes: nothing would persist.
    if (path.empty() || path == ":memory:") {
        log("prefs: \"" + path + "\" names no file; settings would not persist");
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
    p->close();
    p->values_.clear();
    if (result == OpenResult::Unavailable) {
        // Busy with another run of the game, or not ours to open: the file
        // itself may be fine, so it is left alone, and this run's writes
        // wait for it (tried again with the retries of busy writes).
        log("prefs: \"" + path + "\" is in use or cannot be opened; settings hold for this run and are written "
            "once it opens");
        p->unopened_ = true;
        return p;
    }
    if (p->moveAside() && p->openFile(kOpenWaitMs) != OpenResult::Ok) {
        p->close();
        p->values_.clear();
        log("prefs: \"" + path + "\" cannot be created; settings last only for this run");
    }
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

bool FilePrefs::moveAside(const char* why) {
    const std::string aside = path_ + ".damaged";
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
                return probe && db_ ? OpenResult::Damaged : OpenResult::Unavailable;
            }
            default: return db_ ? OpenResult::Damaged : OpenResult::Unavailable;
        }
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(db_, waitMs);
    // The full check: a file whose pages are sound but whose index no longer
    // matches its rows passes the quick one, and then every write goes astray.
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &st, nullptr)) != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(st);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failed(rc);
    if (!ok) return OpenResult::Damaged;
    if (!exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)"))
        return failed(sqlite3_errcode(db_));
    // A sound file whose prefs table has another shape (no unique key, other
    // columns) would refuse every write for good: it is no store of ours.
    if ((rc = sqlite3_prepare_v2(db_, kUpsertSql, -1, &st, nullptr)) != SQLITE_OK) return failed(rc);
    sqlite3_finalize(st);
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr)) != SQLITE_OK)
        return failed(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (k) values_[k] = static_cast<int32_t>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc);
    // Readable but refused for writing by the library itself, where the disk
    // allows writing: every write of every run would wait in vain. (A file
    // the disk protects is left as it is, and its writes wait.)
    if (sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) return OpenResult::Unwritable;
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
    if (result == OpenResult::Unavailable) {
        close();
        values_ = std::move(thisRun);
        return;
    }
    unopened_ = false;
    if (result == OpenResult::Damaged) {
        values_ = std::move(thisRun);
        replaceDamaged();
        return;
    }
    // What the file holds, under what this run wrote (the pending writes).
    if (pendingClear_) values_.clear();
    for (const auto& [key, value] : pending_) {
        if (value) values_[key] = *value;
        else values_.erase(key);
    }
    if (result == OpenResult::Unwritable) {
        replaceUnwritable();
        return;
    }
    log("prefs: \"" + path_ + "\" opens now; the settings this run wrote go into it");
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

void FilePrefs::replaceDamaged(const char* why) {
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
