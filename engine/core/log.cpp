/*
 * Copies each line into a chain of live captures, then writes it to one destination if the global
 * level and the captures allow. The chain starts at the innermost capture, so captures must be
 * destroyed in reverse order of construction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_level = LogLevel::Info;
std::FILE* g_file = nullptr;
}  // namespace

void setLogLevel(LogLevel level) { g_level = level; }
void setLogFile(std::FILE* file) { g_file = file; }

void log(std::string_view line) { log(LogLevel::Info, line); }

void log(LogLevel level, std::string_view line) {
    bool echo = true;
    for (LogCapture* c = g_capture; c; c = c->outer_) {
        c->lines_.emplace_back(line);
        // One non-echoing capture anywhere in the chain keeps the line from being written.
        echo = echo && c->echo_;
    }
    // With g_level at Warn (2), Error (1) passes and Info (3) does not.
    if (echo && level != LogLevel::Off && level <= g_level) {
        std::FILE* out = g_file ? g_file : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
}

LogCapture::LogCapture(bool echo) : outer_(g_capture), echo_(echo) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int LogCapture::count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
