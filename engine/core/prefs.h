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
/// - Only a file of this game's is ever written, moved or removed: one that
///   carries its mark (SQLite's application id), one an earlier build made
///   (it holds the game's table and nothing else), or none yet. Any other
///   file is logged and left alone, and the settings last for this run only.
/// - A damaged file is logged, moved aside as "<path>.damaged" (".damaged.2"
///   and on where that is taken) and replaced by a fresh store that keeps
///   every row still readable in it, the log saying how many were kept and
///   whether any were lost; found damaged by a write, the fresh store gets
///   every value of this run. Where it can be neither moved nor removed the
///   log says so and the settings last for this run only.
/// - A file busy at open (another program holds it) or not ours to open is
///   logged and left alone; the settings then last for this run only.
/// - A write never waits for the file: one that finds it busy is kept and
///   written when it is free again, retried every few frames and at the latest
///   when the store closes.
class FilePrefs : public Prefs {
public:
    /// Null, with a log line, where `prefsPathProblem` finds one.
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
    /// NotOurs: another program's file, or none of a database's; never touched.
    enum class OpenResult { Ok, Damaged, Unavailable, Unwritable, NotOurs };
    OpenResult openFile(int waitMs);
    /// What the rows of a damaged file still give.
    struct Salvage {
        std::map<std::string, int32_t, std::less<>> rows;
        int leftOut = 0;    // rows read whose value is no 32-bit whole number
        std::string broke;  // why reading stopped short; empty when every row read
    };
    /// Every row of the open, damaged file that reads, from either end of its table.
    Salvage salvage() const;
    /// The log line that says what a damaged file kept and what it lost.
    void logSalvage(const Salvage& s) const;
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
    void replaceDamaged(const std::string& why = "was found damaged by a write");
    /// The same for a file this build can read but not write; the fresh one starts from its values.
    void replaceUnwritable();
    /// Moves the damaged file out of the way, logging what really happened; false if it is still there.
    /// `why` completes "the file ...".
    bool moveAside(const std::string& why);
    void close();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::string damage_;  // how openFile found the file damaged, completing "the file ..."
    std::map<std::string, std::optional<int32_t>, std::less<>> pending_;  // no value: deleted
    bool pendingClear_ = false;
    int framesSinceTry_ = 0;
    bool waiting_ = false;    // a write found the file busy; logged once until it goes through
    bool replacing_ = false;  // writing this run's values into a fresh file
    bool unopened_ = false;   // busy or out of reach at the start; this run's writes wait for it
};

/// Why `path` cannot be the preference file, completing "the path ...", or
/// empty when it can: a name SQLite reads as no file or as a URI, a folder or
/// other non-file, or a file that is not this game's store. A path with no
/// file yet, or an empty file, can be.
std::string prefsPathProblem(const std::string& path);

/// Default location of the preference file: $XDG_DATA_HOME/holdout or ~/.local/share/holdout.
std::string defaultPrefsPath();

}  // namespace engine
