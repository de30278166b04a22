#include "engine/host/host.h"

#include "engine/core/log.h"

namespace engine {

namespace {

// A readable, bounded rendering of a name we refused, for the log line.
std::string printable(std::string_view s) {
    constexpr size_t kShown = 64;
    std::string out;
    for (char c : s.substr(0, kShown)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    if (s.size() > kShown) out += "...";
    return out;
}

bool hasControlCharacters(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

// --- Host inbox ------------------------------------------------------------------------------

void Host::post(HostMessage message) {
    std::string overflowLine;
    {
        std::lock_guard lock(mutex_);
        if (inbox_.size() < kMaxPendingMessages) {
            inbox_.push_back(std::move(message));
            return;
        }
        // One line per overflow episode: a host flooding us must not flood the log too.
        if (overflowLogged_) return;
        overflowLogged_ = true;
        overflowLine = "host message " + printable(message.method) + " dropped: too many messages waiting";
        // The log belongs to the main thread; a host thread's line waits for
        // the next delivery.
        if (std::this_thread::get_id() != owner_) {
            deferredLine_ = std::move(overflowLine);
            return;
        }
    }
    log(overflowLine);
}

void Host::post(std::string object, std::string method, std::optional<std::string> value) {
    post(HostMessage{std::move(object), std::move(method), std::move(value)});
}

void Host::takeMessages(std::vector<HostMessage>& out) {
    std::string line;
    {
        std::lock_guard lock(mutex_);
        for (auto& m : inbox_) out.push_back(std::move(m));
        inbox_.clear();
        overflowLogged_ = false;
        line.swap(deferredLine_);
    }
    if (!line.empty()) log(line);
}


// --- HostService -----------------------------------------------------------------------------

HostService::HostService() : host_(std::make_unique<NoHost>()) {}
HostService::~HostService() = default;

void HostService::setHost(std::unique_ptr<Host> host) {
    host_ = host ? std::move(host) : std::make_unique<NoHost>();
}

bool HostService::call(std::string_view method, std::initializer_list<std::string_view> args) {
    if (args.size() > kMaxArguments) {
        log("host call " + std::string(method) + " not sent: " + std::to_string(args.size()) +
            " arguments, at most 3");
        return false;
    }
    std::string copies[kMaxArguments];
    size_t n = 0;
    for (std::string_view a : args) copies[n++] = std::string(a);
    return call(method, std::span<const std::string>(copies, n));
}

bool HostService::call(std::string_view method, std::span<const std::string> args) {
    if (args.size() > kMaxArguments) {
        log("host call " + std::string(method) + " not sent: " + std::to_string(args.size()) +
            " arguments, at most 3");
        return false;
    }
    if (method.empty()) {
        log("host call without a method name not sent");
        return false;
    }
    return host_->call(method, args);
}


std::optional<std::string> HostService::rejectReason(const HostMessage& m) {
    if (m.object.empty()) return "no object name";
    if (m.method.empty()) return "no method name";
    if (m.object.size() > kMaxNameBytes) return "object name longer than " + std::to_string(kMaxNameBytes) + " bytes";
    if (m.method.size() > kMaxNameBytes) return "method name longer than " + std::to_string(kMaxNameBytes) + " bytes";
    if (!isValidUtf8(m.object)) return "object name is not UTF-8";
    if (!isValidUtf8(m.method)) return "method name is not UTF-8";
    // No scene object or method is named with control characters; refusing
    // them keeps a host from splitting or forging lines of our log.
    if (hasControlCharacters(m.object)) return "object name has control characters";
    if (hasControlCharacters(m.method)) return "method name has control characters";
    if (m.value) {
        if (m.value->size() > kMaxValueBytes)
            return "value of " + std::to_string(m.value->size()) + " bytes, more than " +
                   std::to_string(kMaxValueBytes);
        if (!isValidUtf8(*m.value)) return "value is not UTF-8";
    }
    return std::nullopt;
}

void HostService::deliverMessages() {
    delivering_.clear();
    host_->takeMessages(delivering_);
    if (delivering_.empty() || !Engine::exists()) return;
    World& w = Engine::current().world();
    // A handler may swap the host or post more: we walk our own copy, and
    // whatever arrives meanwhile waits in the inbox for the next frame.
    std::vector<HostMessage> batch;
    batch.swap(delivering_);
    for (const HostMessage& m : batch) {
        if (auto why = rejectReason(m)) {
            log("host message " + printable(m.method) + " to \"" + printable(m.object) + "\" dropped: " + *why);
            continue;
        }
        // World::sendMessage logs an unknown object or a method nobody answers.
        w.sendMessage(m.object, m.method, m.value ? &*m.value : nullptr);
    }
    // Hand the buffer back so the next batch reuses it, unless a handler
    // delivered a nested batch meanwhile.
    batch.clear();
    if (delivering_.empty()) delivering_.swap(batch);
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if (c >= 0xc2 && c <= 0xdf) {
            len = 2;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            len = 3;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;  // stray continuation byte, overlong lead (c0, c1) or past U+10FFFF
        }
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff))) return false;
        if (cp >= 0xd800 && cp <= 0xdfff) return false;
        i += len;
    }
    return true;
}

}  // namespace engine
