// The phone library's threads. Android calls into the library from several
// threads: the GL thread draws the frames, the UI thread delivers touches, and
// the activity answers host calls from threads of its own. One thread owns the
// game: the one that started it. Input handed in on any other thread waits here
// and is applied on the game thread at the start of its next frame; any other
// call that would touch the game from a wrong thread is refused with a log
// line (the game's state has no locks and must never be walked from two threads).
//
//   GameThread threads;
//   threads.claim("start");                  // on the GL thread
//   threads.post("fingerDown", event);       // from any thread
//   if (threads.check("frame")) { threads.take(events); apply(events); step(); }
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace holdout {

/// One piece of input for the game, as a native received it.
struct InputEvent {
    enum class Kind : uint8_t { Tap, FingerDown, FingerMove, FingerUp, Button };
    Kind kind = Kind::Tap;
    int32_t finger = 0;
    float x = 0, y = 0;
    bool held = false;
    std::string name;  // the button's
};

class GameThread {
public:
    /// Makes the calling thread the game's. False, with a log line naming
    /// `native`, while another thread holds the game. A thread that ended
    /// holding it (a GL thread that went with its view, without a stop) holds
    /// it no longer: the next claim takes it over, and the game is the new
    /// thread's to end.
    bool claim(const char* native);
    /// The game has gone (stop): no thread holds it, and queued input is dropped.
    void release();
    /// True when the calling thread holds the game; otherwise logs why `native`
    /// is refused (no game yet, or another thread's) and returns false.
    bool check(const char* native);
    /// Whether a game runs at all (on whichever thread).
    bool held() const;

    /// Queues input from any thread for the next frame. False, with a line,
    /// when no game runs or the queue is full (a game thread that stopped
    /// drawing must not let a touch screen grow it without bound).
    bool post(const char* native, InputEvent event);
    /// Moves the queued input into `out` (emptied first), oldest first.
    void take(std::vector<InputEvent>& out);

    static constexpr size_t kMaxQueued = 4096;
    /// Different refusal lines counted at once; more start the counts afresh.
    static constexpr size_t kMaxCountedLines = 256;

    /// Logs why a call was refused, from any thread. A refusal repeats from a
    /// busy thread every frame: its line is written the 1st, 10th, 100th ...
    /// time, with the count, not sixty times a second.
    void refuse(std::string line);
    /// Refusals so far, by the line's text without its count.
    uint64_t refusals(std::string_view line) const;

private:
    void refuseLocked(std::string line);

    mutable std::mutex mutex_;
    std::optional<std::thread::id> owner_;
    // Cleared by the owner's thread as it ends (see claim).
    std::shared_ptr<std::atomic<bool>> ownerAlive_;
    std::vector<InputEvent> queue_;
    std::map<std::string, uint64_t, std::less<>> refused_;
};

}  // namespace holdout
