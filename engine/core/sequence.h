// Timed sequences: C++20 coroutines returning engine::Sequence, owned by a
// behaviour and started and stopped by name (Behaviour::start / stop).
//
//   engine::Sequence Blink() {
//       banner->setActive(true);
//       co_await wait(0.5f);        // game time; also waitRealtime, nextFrame, endOfFrame
//       banner->setActive(false);
//   }
//
// The body runs at once up to its first wait. Game-time waits stand still
// while the time scale is 0; real-time waits go on. Waits resume in the frame
// after the one that started them at the earliest. Frames come from a pool.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        uint32_t slot = 0;  // scheduler slot once started
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    /// Frames currently alive (tests use this to prove nothing leaks).
    static int64_t liveFrames();

private:
    explicit Sequence(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

enum class WaitKind : uint8_t { GameTime, RealTime, NextFrame, EndOfFrame };

struct SequenceWait {
    WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline SequenceWait wait(float seconds) { return {WaitKind::GameTime, seconds}; }
inline SequenceWait waitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
inline SequenceWait nextFrame() { return {WaitKind::NextFrame}; }
inline SequenceWait endOfFrame() { return {WaitKind::EndOfFrame}; }

class Clock;

/// Runs every sequence and delayed call of one engine.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Behaviour& owner, std::string_view name, Sequence seq);
    void stop(Behaviour& owner, std::string_view name);
    void stopAll(Behaviour& owner);
    int running(const Behaviour& owner, std::string_view name) const;
    /// "name: waiting 1.5 s game time" lines for an owner, for the runner and inspector.
    std::vector<std::string> describe(const Behaviour& owner) const;
    size_t size() const { return live_; }
    /// Delayed calls waiting to run.
    size_t invokeCount() const { return invokes_.size(); }

    void invokeLater(Behaviour& owner, std::string_view name, float seconds, std::function<void()> fn);
    void cancelInvoke(Behaviour& owner, std::string_view name);
    void cancelInvokes(Behaviour& owner);
    bool isInvoking(const Behaviour& owner, std::string_view name) const;

    static Scheduler* current() { return current_; }

private:
    friend class Engine;         // runs the frame phases and makes a scheduler current
    friend struct SequenceWait;  // a sequence that waits suspends through its scheduler

    // Frame phases, called by the engine.
    void resumeDue();         // frame- and time-waits, then delayed calls
    void resumeEndOfFrame();  // end-of-frame waits
    void endFrame();          // waits begun this frame become eligible

    void suspendOn(Sequence::Handle h, const SequenceWait& w);
    static void setCurrent(Scheduler* s) { current_ = s; }

    struct Slot {
        Sequence::Handle handle;
        Behaviour* owner = nullptr;
        uint32_t name = 0;
        uint32_t generation = 1;
        uint32_t prev = 0, next = 0;  // owner's list, or the free list in `next`
        WaitKind kind = WaitKind::NextFrame;
        double wakeAt = 0;
        bool running = false;
        bool cancelled = false;
    };
    struct Timer {
        double at;
        uint32_t slot, generation;
        int64_t frame;  // frame in which the wait began
        bool operator>(const Timer& o) const { return at > o.at; }
    };
    struct Ticket {
        uint32_t slot, generation;
        int64_t frame = 0;
    };
    struct Invoke {
        Behaviour* owner;
        uint32_t name;
        double at;
        std::function<void()> fn;
    };

    uint32_t intern(std::string_view name);
    uint32_t allocSlot();
    void release(uint32_t slot);
    void resume(uint32_t slot);
    void cancel(uint32_t slot);
    bool valid(const Ticket& t) const { return slots_[t.slot].generation == t.generation; }
    void popDue(std::vector<Timer>& heap, double now);
    void mergeStaged(bool all);
    void runInvokes();

    const Clock& clock_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = 0;
    size_t live_ = 0;
    std::vector<Timer> gameTimers_, realTimers_;
    std::vector<Timer> stagedGame_, stagedReal_;
    std::vector<Ticket> nextFrame_, stagedNextFrame_, endOfFrame_, endOfFrameBatch_;
    std::vector<Ticket> dueBatch_;
    std::vector<Invoke> invokes_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> names_;
    std::vector<std::string> nameList_;
    static inline Scheduler* current_ = nullptr;
};

}  // namespace engine
