/*
 * Turns each host call into one line of text for a sink. `call` builds the line with the static
 * `format` and reports success for any method name or argument list, so a caller never sees a
 * refusal from this host.
 */
#include "engine/host/logging_host.h"

#include "engine/core/log.h"

namespace engine {

LoggingHost::LoggingHost(Sink sink) : sink_(std::move(sink)) {
    // Calling an empty std::function throws, so the default is filled in here and `call` can use
    // the sink without a check.
    if (!sink_) sink_ = [](std::string_view line) { log(line); };
}

bool LoggingHost::call(std::string_view method, std::span<const std::string> args) {
    sink_(format(method, args));
    return true;
}

std::string LoggingHost::format(std::string_view method, std::span<const std::string> args) {
    // Arguments are quoted and escaped so that one call stays one line
    // whatever the game passes.
    std::string line = "host: ";
    line += method;
    line += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ", ";
        line += '"';
        for (char c : args[i]) {
            switch (c) {
                case '"': line += "\\\""; break;
                case '\\': line += "\\\\"; break;
                case '\n': line += "\\n"; break;
                case '\r': line += "\\r"; break;
                case '\t': line += "\\t"; break;
                default:
                    // Without the cast, a UTF-8 byte of 0x80 or more would be negative where char
                    // is signed and be escaped too. Byte 0x1b is written as \x1b.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static const char hex[] = "0123456789abcdef";
                        line += "\\x";
                        line += hex[static_cast<unsigned char>(c) >> 4];
                        line += hex[c & 15];
                    } else {
                        line += c;
                    }
            }
        }
        line += '"';
    }
    line += ')';
    return line;
}

}  // namespace engine
