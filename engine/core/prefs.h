// The preference store: integer entries that persist between runs.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class Prefs {
public:
    virtual ~Prefs() = default;
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    bool hasKey(std::string_view key) const;
    /// Holds at once for this run; the file store makes it durable when the file lets it.
    void setInt(std::string_view key, int32_t value);
    void deleteKey(std::string_view key);
    void deleteAll();
    /// Once a frame, at its end: the file store retries writes that found the file busy.
    virtual void frameEnd() {}

protected:
    virtual void storeInt(const std::string&, int32_t) {}
    virtual void eraseKey(const std::string&) {}
    virtual void eraseAll() {}
    std::map<std::string, int32_t, std::less<>> values_;
};

/// Kept in memory only; what tests use.
class MemoryPrefs : public Prefs {};

/// Backed by an SQLite file, checked in full when opened.
///
/// - A damaged file is logged, moved aside as "<path>.damaged" and replaced by
///   a fresh store; found damaged by a write, the fresh store gets every value
///   of this run. Where it can be neither moved nor removed the log says so
///   and the settings last for this run only.
/// - A file busy at open (another program holds it) or not ours to open is
///   logged and left alone; the settings then last for this run only.
/// - A write never waits for the file: one that finds it busy is kept and
///   written when it is free again, retried every few frames and at the latest
///   when the store closes.
class FilePrefs : public Prefs {
public:
    /// Null for a path that names no file ("" or SQLite's in-memory name), with a log line.
    static std::unique_ptr<FilePrefs> open(const std::string& path);
    ~FilePrefs() override;
    const std::string& path() const { return path_; }
    /// Writes and deletions not in the file yet.
    bool hasPending() const { return !pending_.empty() || pendingClear_; }
    void frameEnd() override;

private:
    FilePrefs() = default;
    /// Unwritable: read, but this build can never write it (a format newer
    /// than its own, or a damaged header), though the disk would let it.
    enum class OpenResult { Ok, Damaged, Unavailable, Unwritable };
    OpenResult openFile(int waitMs);
    /// Writes are meant for a file: one that is open, or one still to open.
    bool keepsWrites() const { return db_ || unopened_; }
    /// The file could not be opened at the start: tries again, keeping this run's writes over what it holds.
    void openLate(int waitMs);
    bool exec(const char* sql);
    void storeInt(const std::string& key, int32_t value) override;
    void eraseKey(const std::string& key) override;
    void eraseAll() override;
    /// Writes what is pending in one transaction; false while some is left.
    bool flush();
    /// The file turned out damaged: aside with it, and a fresh one with this run's values.
    void replaceDamaged(const char* why = "could not be read");
    /// The same for a file this build can read but not write; the fresh one starts from its values.
    void replaceUnwritable();
    /// Moves the damaged file out of the way, logging what really happened; false if it is still there.
    /// `why` completes "the file ...".
    bool moveAside(const char* why = "could not be read");
    void close();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::optional<int32_t>, std::less<>> pending_;  // no value: deleted
    bool pendingClear_ = false;
    int framesSinceTry_ = 0;
    bool waiting_ = false;    // a write found the file busy; logged once until it goes through
    bool replacing_ = false;  // writing this run's values into a fresh file
    bool unopened_ = false;   // busy or out of reach at the start; this run's writes wait for it
};

/// Default location of the preference file: $XDG_DATA_HOME/holdout or ~/.local/share/holdout.
std::string defaultPrefsPath();

}  // namespace engine
