// Information-level log lines. Lines go to stderr; a LogCapture in scope also
// records them, which is how tests read what the game logged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);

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
    friend void log(std::string_view);
    std::vector<std::string> lines_;
    LogCapture* outer_;
    bool echo_;
};

}  // namespace engine
