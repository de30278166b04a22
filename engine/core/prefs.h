// The preference store: integer entries that persist between runs.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class Prefs {
public:
    virtual ~Prefs() = default;
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    bool hasKey(std::string_view key) const;
    /// Durable when it returns (for the file store).
    void setInt(std::string_view key, int32_t value);
    void deleteKey(std::string_view key);
    void deleteAll();

protected:
    virtual void storeInt(const std::string&, int32_t) {}
    virtual void eraseKey(const std::string&) {}
    virtual void eraseAll() {}
    std::map<std::string, int32_t, std::less<>> values_;
};

/// Kept in memory only; what tests use.
class MemoryPrefs : public Prefs {};

/// Backed by an SQLite file. A damaged file is logged, moved aside as
/// "<path>.damaged" and replaced by a fresh store. A file that is merely busy
/// (another run holds it) or not ours to open is logged and left alone; the
/// settings then last for this run only. A write that fails is logged and
/// still holds for the rest of the run.
class FilePrefs : public Prefs {
public:
    static std::unique_ptr<FilePrefs> open(const std::string& path);
    ~FilePrefs() override;
    const std::string& path() const { return path_; }

private:
    FilePrefs() = default;
    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult openFile();
    bool exec(const char* sql);
    void storeInt(const std::string& key, int32_t value) override;
    void eraseKey(const std::string& key) override;
    void eraseAll() override;
    void close();
    std::string path_;
    sqlite3* db_ = nullptr;
};

/// Default location of the preference file: $XDG_DATA_HOME/holdout or ~/.local/share/holdout.
std::string defaultPrefsPath();

}  // namespace engine
