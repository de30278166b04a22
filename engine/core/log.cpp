/*
 * Hands each log line to every live LogCapture, then writes it to the chosen file or stderr if the
 * captures and the level allow. Captures form a stack linked through outer_, with the innermost in
 * g_capture. quoted() stands apart: it turns untrusted text into something a message can hold.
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
        // One capture without echo, at any depth, keeps the line from being written, yet the outer
        // ones still record it.
        echo = echo && c->echo_;
    }
    if (echo && level != LogLevel::Off && level <= g_level) {
        std::FILE* out = g_file ? g_file : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
}

namespace {
/// The length of the UTF-8 sequence at the start of `s` (a printable character), or 0.
size_t utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    // Bytes from 0xf5 up fall into the 3-byte case here, so the next line has to reject them by
    // value.
    const size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    if (c >= 0xf5 || n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xc0) != 0x80) return 0;
    // Overlong forms and surrogates are not characters; nor are the C1 controls.
    if ((c == 0xe0 && b(1) < 0xa0) || (c == 0xed && b(1) >= 0xa0) || (c == 0xf0 && b(1) < 0x90) ||
        (c == 0xf4 && b(1) >= 0x90) || (c == 0xc2 && b(1) < 0xa0))
        return 0;
    return n;
}
}  // namespace

std::string quoted(std::string_view text, size_t maxChars) {
    std::string out = "\"";
    size_t chars = 0, i = 0;
    while (i < text.size() && chars < maxChars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // An escape or a whole UTF-8 sequence counts as one character, so the output can be longer
        // than maxChars.
        ++chars;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else if (const size_t n = c >= 0x80 ? utf8Length(text.substr(i)) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
            // i already stands past the sequence; the ++i below would skip a byte.
            continue;
        } else {
            // A bad byte is escaped alone and decoding resumes at the next one: 0xff becomes \xff.
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        ++i;
    }
    out += '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

LogCapture::LogCapture(bool echo) : outer_(g_capture), echo_(echo) { g_capture = this; }
// Captures must end in the reverse order of their making, or g_capture would point at a dead one.
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int LogCapture::count(std::string_view line) const {
    // Counts whole lines equal to the text, where contains() accepts a fragment.
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
