/*
 * Ties the running game to one thread and carries input to it from others. claim() makes the
 * caller the owner, check() passes only that thread, post() queues input from whichever thread
 * calls while there is an owner, and take() empties the queue. All of it runs under mutex_, and a
 * mark shared with the owning thread tells whether that thread ended without release().
 */
#include "app/game_thread.h"

#include <sstream>

#include "engine/core/log.h"

namespace holdout {

namespace {

std::string threadName(std::thread::id id) {
    std::ostringstream s;
    s << id;
    return s.str();
}

// Each thread's marks of the games it holds, cleared when the thread ends.
struct OwnerMarks {
    // Shared with ownerAlive_, so the thread can still clear a mark after the GameThread has let
    // go of it.
    std::vector<std::shared_ptr<std::atomic<bool>>> marks;
    ~OwnerMarks() {
        for (auto& m : marks) m->store(false);
    }
    void add(std::shared_ptr<std::atomic<bool>> mark) {
        // Marks nobody else holds any more belong to games long stopped.
        std::erase_if(marks, [](const auto& m) { return m.use_count() == 1; });
        marks.push_back(std::move(mark));
    }
};
thread_local OwnerMarks tOwnerMarks;

// 100 divides down to 1 and passes; 20 stops at 2 and fails, as does 0.
bool isPowerOfTen(uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

}  // namespace

bool GameThread::claim(const char* native) {
    std::lock_guard lock(mutex_);
    const auto self = std::this_thread::get_id();
    const bool orphaned = owner_ && *owner_ != self && !ownerAlive_->load();
    if (owner_ && *owner_ != self && !orphaned) {
        refuseLocked(std::string(native) + " on thread " + threadName(self) + " while the game runs on thread " +
               threadName(*owner_) + ": refused (stop it there first)");
        return false;
    }
    // A takeover is counted and logged like a refusal, yet the claim goes on and returns true.
    if (orphaned) refuseLocked(std::string(native) + ": the thread that held the game has ended without a stop; "
                                "this one takes it over");
    // An owner that claims again keeps its mark; only its waiting input is dropped.
    if (owner_ != self) {
        owner_ = self;
        ownerAlive_ = std::make_shared<std::atomic<bool>>(true);
        tOwnerMarks.add(ownerAlive_);
    }
    queue_.clear();
    return true;
}


void GameThread::release() {
    std::lock_guard lock(mutex_);
    owner_.reset();
    // This leaves the thread's list as the mark's last holder, so the next add() there erases it.
    ownerAlive_.reset();
    queue_.clear();
}

bool GameThread::check(const char* native) {
    std::lock_guard lock(mutex_);
    if (!owner_) {
        refuseLocked(std::string(native) + " before start: ignored");
        return false;
    }
    if (*owner_ == std::this_thread::get_id()) return true;
    if (!ownerAlive_->load()) {
        refuseLocked(std::string(native) + ": the game's thread has ended without a stop: refused (start again)");
        return false;
    }
    refuseLocked(std::string(native) + " from a thread that is not the game's: refused (the game runs on thread " +
           threadName(*owner_) + ", the one that started it)");
    return false;
}

bool GameThread::held() const {
    std::lock_guard lock(mutex_);
    return owner_.has_value();
}

bool GameThread::post(const char* native, InputEvent event) {
    std::lock_guard lock(mutex_);
    if (!owner_) {
        refuseLocked(std::string(native) + " before start: ignored");
        return false;
    }
    if (queue_.size() >= kMaxQueued) {
        refuseLocked(std::string(native) + ": " + std::to_string(kMaxQueued) +
               " inputs already wait for a frame: dropped (is the game thread still drawing?)");
        return false;
    }
    queue_.push_back(std::move(event));
    return true;
}

// The swap hands over the events in order and leaves the caller's emptied buffer to the queue, so
// both keep their capacity. Clearing first destroys the old events outside the lock.
void GameThread::take(std::vector<InputEvent>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    out.swap(queue_);
}

// The line must match in full, without the prefix and count that the log adds.
uint64_t GameThread::refusals(std::string_view line) const {
    std::lock_guard lock(mutex_);
    auto it = refused_.find(line);
    return it == refused_.end() ? 0 : it->second;
}

void GameThread::refuse(std::string line) {
    std::lock_guard lock(mutex_);
    refuseLocked(std::move(line));
}

// The caller must already hold mutex_, as claim(), check() and post() do; refuse() takes it first.
void GameThread::refuseLocked(std::string line) {
    // The lock also keeps two threads' lines whole.
    auto it = refused_.find(line);
    if (it == refused_.end()) {
        // Lines name what the host sent: a host sending ever new names must not grow the counts without end.
        if (refused_.size() >= kMaxCountedLines) refused_.clear();
        it = refused_.emplace(std::move(line), 0).first;
    }
    // A new line counts 1 and is logged at once, then at 10, 100 and so on. After the counts are
    // cleared it starts again at 1.
    const uint64_t n = ++it->second;
    if (!isPowerOfTen(n)) return;
    std::string text = "holdout_jni: " + it->first;
    if (n > 1) text += " (" + std::to_string(n) + " times so far)";
    engine::log(engine::LogLevel::Error, text);
}

}  // namespace holdout
