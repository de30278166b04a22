// The native bridge to the host activity.
//
// Game code calls a host method by name with 0 to 3 string arguments and gets
// no result, only whether the host implemented the call; what a failure means
// is the caller's business (its failure policy). The host answers, when it
// answers at all, by posting (object name, method, value) messages. Those are
// queued and delivered between frames, at the start of the next frame, to the
// components of the named active scene object that answer the method
// (Component::onMessage through World::sendMessage).
//
// A message that names no active object, a method nobody answers, a name or
// value that is too long or not UTF-8, or a name with control characters is
// dropped with a log line: the host is outside our control and must never be
// able to crash the game or forge lines of its log.
#pragma once
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

/// One message from the host to a named scene object.
struct HostMessage {
    std::string object;
    std::string method;
    std::optional<std::string> value;  // the host may send no value at all
};

/// A host activity backend.
class Host {
public:
    virtual ~Host() = default;

    /// Calls `method` with `args` (0 to 3 strings). False when the host lacks
    /// the method, expects another number of arguments, or the call failed.
    virtual bool call(std::string_view method, std::span<const std::string> args) = 0;

    /// Posts a message for the game. Safe from any thread (a real host answers
    /// from its own); the game sees it at the start of the next frame. The
    /// overflow line is logged at once on the thread that made the host and
    /// at the next delivery otherwise, so only the main thread writes the log.
    void post(HostMessage message);
    void post(std::string object, std::string method, std::optional<std::string> value = std::nullopt);
    /// Moves every posted message into `out`, oldest first.
    void takeMessages(std::vector<HostMessage>& out);

    /// Messages beyond this many waiting are dropped (with a log line) so a
    /// runaway host cannot grow the queue without bound.
    static constexpr size_t kMaxPendingMessages = 4096;

private:
    mutable std::mutex mutex_;
    std::deque<HostMessage> inbox_;
    bool overflowLogged_ = false;
    std::string deferredLine_;
    const std::thread::id owner_ = std::this_thread::get_id();
};

/// No host at all (desktop, tests that do not care): every call fails.
class NoHost : public Host {
public:
    bool call(std::string_view, std::span<const std::string>) override { return false; }
};

/// The current engine's host, and the delivery of its messages.
class HostService : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Host;
    /// The current engine's host service (created on first use).
    static HostService& get();
    static constexpr size_t kMaxArguments = 3;
    /// Longest object name or method name accepted from the host.
    static constexpr size_t kMaxNameBytes = 256;
    /// Longest message value accepted from the host.
    static constexpr size_t kMaxValueBytes = 64 * 1024;

    HostService();
    ~HostService() override;

    Host& host() { return *host_; }
    /// Replaces the host; null means no host. Messages the old host posted
    /// and that were not yet delivered are dropped with it.
    void setHost(std::unique_ptr<Host> host);

    /// Calls a host method; false when the call did not happen (see Host::call).
    /// More than three arguments is a programming error: logged, not sent.
    bool call(std::string_view method, std::initializer_list<std::string_view> args = {});
    bool call(std::string_view method, std::span<const std::string> args);

    /// Delivers every message posted so far. Messages posted while these are
    /// being delivered wait for the next frame.
    void deliverMessages();

    void frameBegin() override { deliverMessages(); }

    /// Why a message from the host is unacceptable, or empty when it is fine.
    static std::optional<std::string> rejectReason(const HostMessage& m);

private:
    std::unique_ptr<Host> host_;
    std::vector<HostMessage> delivering_;
};

inline HostService& HostService::get() { return Engine::current().service<HostService>(); }

/// Calls a method of the current engine's host; false when the host did not implement it.
inline bool callHost(std::string_view method, std::initializer_list<std::string_view> args = {}) {
    return HostService::get().call(method, args);
}
/// Installs a host on the current engine; returns a reference to it for tests.
template <class H>
H& installHost(std::unique_ptr<H> host) {
    H& ref = *host;
    HostService::get().setHost(std::move(host));
    return ref;
}

/// True when `text` is well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace engine
