#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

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
    std::unique_ptr<FilePrefs> p(new FilePrefs());
    p->path_ = path;
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    OpenResult result = p->openFile();
    if (result == OpenResult::Ok) return p;
    p->close();
    p->values_.clear();
    if (result == OpenResult::Unavailable) {
        // Busy with another run of the game, or not ours to open: the file
        // itself may be fine, so it is left alone.
        log("prefs: \"" + path + "\" is in use or cannot be opened; settings last only for this run");
        return p;
    }
    // Damaged or not a database: keep the old file for inspection, start afresh.
    std::string aside = path + ".damaged";
    std::filesystem::rename(path, aside, ec);
    if (!ec) {
        log("prefs: \"" + path + "\" could not be read; moved it to \"" + aside + "\" and started a fresh store");
    } else {
        std::filesystem::remove(path, ec);
        log("prefs: \"" + path + "\" could not be read and could not be moved aside; removed it and started a fresh store");
    }
    if (p->openFile() != OpenResult::Ok) {
        p->close();
        p->values_.clear();
        log("prefs: \"" + path + "\" cannot be created; settings last only for this run");
    }
    return p;
}

FilePrefs::~FilePrefs() { close(); }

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

FilePrefs::OpenResult FilePrefs::openFile() {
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
            case SQLITE_NOMEM:
            case SQLITE_FULL: return OpenResult::Unavailable;
            default: return db_ ? OpenResult::Damaged : OpenResult::Unavailable;
        }
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK) return failed(rc);
    rc = sqlite3_step(st);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    bool ok = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failed(rc);
    if (!ok) return OpenResult::Damaged;
    if (!exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)"))
        return failed(sqlite3_errcode(db_));
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr)) != SQLITE_OK)
        return failed(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (k) values_[k] = static_cast<int32_t>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? OpenResult::Ok : failed(rc);
}

namespace {
bool runKeyed(sqlite3* db, const char* sql, const std::string& key, const int32_t* value) {
    if (!db) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int(st, 2, *value);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}
}  // namespace

void FilePrefs::storeInt(const std::string& key, int32_t value) {
    if (!runKeyed(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value", key, &value))
        log("prefs: could not store \"" + key + "\" in \"" + path_ + "\"; it holds for this run only");
}

void FilePrefs::eraseKey(const std::string& key) {
    if (!runKeyed(db_, "DELETE FROM prefs WHERE key = ?1", key, nullptr))
        log("prefs: could not delete \"" + key + "\" from \"" + path_ + "\"");
}

void FilePrefs::eraseAll() {
    if (!exec("DELETE FROM prefs")) log("prefs: could not clear \"" + path_ + "\"");
}

}  // namespace engine
