// Log lines. Lines go to stderr (or a file the program names); a LogCapture in
// scope also records them, which is how tests read what the game logged. The
// game logs at the information level; programs around it (the runner) warn
// and report errors at the higher levels, and may silence the lower ones.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : uint8_t { Off, Error, Warn, Info };

/// An information line.
void log(std::string_view line);
void log(LogLevel level, std::string_view line);
/// Lines above `level` are not written (captures still record every line).
void setLogLevel(LogLevel level);
/// Where lines are written; null means stderr. The caller keeps the file open.
void setLogFile(std::FILE* file);

/// A value as a message shows it: in double quotes, with quotes, backslashes,
/// control bytes (a NUL among them) and bytes that are not UTF-8 escaped, so
/// that nothing it holds reaches the terminal raw; past `maxChars`
/// characters it is cut, and the cut is followed by its length in bytes.
std::string quoted(std::string_view text, size_t maxChars = 80);

/// Records every line logged while it lives; captures nest.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    friend void log(LogLevel, std::string_view);
    std::vector<std::string> lines_;
    LogCapture* outer_;
    bool echo_;
};

}  // namespace engine
