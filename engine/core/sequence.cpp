/*
 * Runs timed sequences and delayed calls, each tied to an owning behaviour and an interned name.
 * Starting a sequence gives its coroutine a slot and runs the body to its first wait, which files
 * a ticket or timer and hands control back. The frame phases later collect what is due and resume
 * it, and a finished or stopped sequence gives its slot back for reuse. Tickets carry the slot's
 * generation, so those left behind by a stopped sequence are recognised and dropped instead of
 * being searched for. Within a frame, resumeDue comes first, then resumeEndOfFrame, then endFrame.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/core/block_pool.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

// --- frame pool -------------------------------------------------------------
// Coroutine frames come from the block pool, so starting and finishing short
// sequences does not touch the heap once warmed up.
namespace {
// One count for all schedulers, and a plain integer, so frames must be created and destroyed on
// one thread.
int64_t g_liveFrames = 0;
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    ++g_liveFrames;
    return block_pool::take(size);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) {
    --g_liveFrames;
    block_pool::give(p, size);
}

int64_t Sequence::liveFrames() { return g_liveFrames; }

// The slot number in the promise has meaning only in the scheduler that started the sequence, so
// that one must be current whenever a body reaches a wait.
void SequenceWait::await_suspend(Sequence::Handle h) const {
    if (Scheduler* s = Scheduler::current()) s->suspendOn(h, *this);
}

// --- scheduler ----------------------------------------------------------------

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    slots_.emplace_back();  // slot 0 is the list terminator
    // Name ids start at 1, leaving 0 as the value of a slot that holds no sequence.
    nameList_.emplace_back();
}

Scheduler::~Scheduler() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].handle) slots_[i].handle.destroy();
}

// Ids index nameList_ and are never given up, so a name keeps its id for the scheduler's lifetime.
uint32_t Scheduler::intern(std::string_view name) {
    auto it = names_.find(name);
    if (it != names_.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(nameList_.size());
    nameList_.emplace_back(name);
    names_.emplace(std::string(name), id);
    return id;
}

// A reused slot keeps the generation release() gave it. Growing slots_ invalidates references to
// slots, so callers take theirs afterwards.
uint32_t Scheduler::allocSlot() {
    uint32_t i;
    if (freeHead_) {
        i = freeHead_;
        freeHead_ = slots_[i].next;
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ++live_;
    return i;
}

// The sequence must not be executing: destroying a coroutine that is not suspended is undefined.
// cancel() sees to that.
void Scheduler::release(uint32_t i) {
    Slot& s = slots_[i];
    // unlink from the owner's list
    if (s.owner) {
        if (s.prev) slots_[s.prev].next = s.next;
        else s.owner->seqHead_ = s.next;
        if (s.next) slots_[s.next].prev = s.prev;
    }
    if (s.handle) s.handle.destroy();
    // The generation outlives the reset. If slot 3 is released at generation 1, its next user has
    // generation 2, and a timer still holding {3, 1} no longer passes valid().
    uint32_t gen = s.generation + 1;
    s = Slot{};
    s.generation = gen;
    s.next = freeHead_;
    freeHead_ = i;
    --live_;
}

// Takes over the coroutine frame; an empty sequence is ignored. A name already running is not
// replaced, so the same name can run several times for one owner. A body that finishes without
// waiting is released before this returns.
void Scheduler::start(Behaviour& owner, std::string_view name, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    uint32_t i = allocSlot();
    Slot& s = slots_[i];
    s.handle = h;
    s.owner = &owner;
    s.name = intern(name);
    s.prev = 0;
    s.next = owner.seqHead_;
    if (owner.seqHead_) slots_[owner.seqHead_].prev = i;
    owner.seqHead_ = i;
    // Must be set before the body runs, since its first wait looks up its slot here.
    h.promise().slot = i;
    resume(i);
}

void Scheduler::resume(uint32_t i) {
    // The handle is copied out because the body may start other sequences and move the slots while
    // it runs.
    Sequence::Handle h = slots_[i].handle;
    slots_[i].running = true;
    h.resume();
    // `slots_` may have grown while the body ran
    Slot& s = slots_[i];
    s.running = false;
    if (s.cancelled || h.done()) release(i);
}

// A sequence can stop itself, directly or through something it calls. It then runs on to its next
// wait or its end, where resume() releases it.
void Scheduler::cancel(uint32_t i) {
    Slot& s = slots_[i];
    if (s.running) s.cancelled = true;  // released once its body suspends
    else release(i);
}

void Scheduler::stop(Behaviour& owner, std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) return;
    for (uint32_t i = owner.seqHead_; i;) {
        // Read before cancel(), which may release the slot and overwrite its link with the free
        // list's.
        uint32_t next = slots_[i].next;
        if (slots_[i].name == it->second && !slots_[i].cancelled) cancel(i);
        i = next;
    }
}

void Scheduler::stopAll(Behaviour& owner) {
    for (uint32_t i = owner.seqHead_; i;) {
        uint32_t next = slots_[i].next;
        if (!slots_[i].cancelled) cancel(i);
        i = next;
    }
}

int Scheduler::running(const Behaviour& owner, std::string_view name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return 0;
    int n = 0;
    for (uint32_t i = owner.seqHead_; i; i = slots_[i].next)
        if (slots_[i].name == it->second && !slots_[i].cancelled) ++n;
    return n;
}

std::vector<std::string> Scheduler::describe(const Behaviour& owner) const {
    std::vector<std::string> out;
    for (uint32_t i = owner.seqHead_; i; i = slots_[i].next) {
        const Slot& s = slots_[i];
        char buf[160];
        switch (s.kind) {
            case WaitKind::GameTime:
                std::snprintf(buf, sizeof buf, "%s: waiting %.2f s game time", nameList_[s.name].c_str(),
                              s.wakeAt - clock_.timePrecise());
                break;
            case WaitKind::RealTime:
                std::snprintf(buf, sizeof buf, "%s: waiting %.2f s real time", nameList_[s.name].c_str(),
                              s.wakeAt - clock_.realtimePrecise());
                break;
            case WaitKind::NextFrame:
                std::snprintf(buf, sizeof buf, "%s: waiting for the next frame", nameList_[s.name].c_str());
                break;
            case WaitKind::EndOfFrame:
                std::snprintf(buf, sizeof buf, "%s: waiting for the end of the frame", nameList_[s.name].c_str());
                break;
        }
        out.emplace_back(buf);
    }
    return out;
}

void Scheduler::suspendOn(Sequence::Handle h, const SequenceWait& w) {
    uint32_t i = h.promise().slot;
    Slot& s = slots_[i];
    s.kind = w.kind;
    switch (w.kind) {
        case WaitKind::GameTime:
            // The wake time is absolute: a wait of 0.5 s begun at 10.0 is due at 10.5.
            s.wakeAt = clock_.timePrecise() + w.seconds;
            // Staged, not put in the heap, so that a wait of 0 seconds in a loop resumes once a
            // frame and cannot spin within one.
            stagedGame_.push_back({s.wakeAt, i, s.generation, clock_.frameCount()});
            break;
        case WaitKind::RealTime:
            s.wakeAt = clock_.realtimePrecise() + w.seconds;
            stagedReal_.push_back({s.wakeAt, i, s.generation, clock_.frameCount()});
            break;
        case WaitKind::NextFrame:
            stagedNextFrame_.push_back({i, s.generation, clock_.frameCount()});
            break;
        case WaitKind::EndOfFrame:
            // Not staged: a wait begun before this frame's end-of-frame phase resumes in that same
            // phase.
            endOfFrame_.push_back({i, s.generation, clock_.frameCount()});
            break;
    }
}

// std::greater makes the heap keep its earliest timer in front. Timers of stopped sequences stay
// until due and are sorted out by the caller.
void Scheduler::popDue(std::vector<Timer>& heap, double now) {
    // A small tolerance so that waits of whole frames are not a frame late
    // because of rounding in the time sums.
    while (!heap.empty() && heap.front().at <= now + 1e-6) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
        Timer t = heap.back();
        heap.pop_back();
        dueBatch_.push_back({t.slot, t.generation, t.frame});
    }
}

// Next-frame waits resume first, then game-time and real-time waits, each by wake time, then
// delayed calls. The whole batch is collected before any body runs.
void Scheduler::resumeDue() {
    mergeStaged(false);  // waits begun between frames count from the frame before
    dueBatch_.clear();
    for (const Ticket& t : nextFrame_) dueBatch_.push_back(t);
    nextFrame_.clear();
    popDue(gameTimers_, clock_.timePrecise());
    popDue(realTimers_, clock_.realtimePrecise());
    // Resuming may start or stop other sequences; tickets of stopped ones are stale.
    for (size_t k = 0; k < dueBatch_.size(); ++k) {
        Ticket t = dueBatch_[k];
        if (valid(t) && !slots_[t.slot].cancelled) resume(t.slot);
    }
    dueBatch_.clear();
    runInvokes();
}

void Scheduler::resumeEndOfFrame() {
    // Swapping empties endOfFrame_, so a body that waits for the end of the frame again is queued
    // for the next call and does not disturb this loop.
    endOfFrameBatch_.swap(endOfFrame_);
    for (const Ticket& t : endOfFrameBatch_)
        if (valid(t) && !slots_[t.slot].cancelled) resume(t.slot);
    endOfFrameBatch_.clear();
}

void Scheduler::endFrame() { mergeStaged(true); }

void Scheduler::mergeStaged(bool all) {
    // Waits begun in the current frame become eligible in the next one; the
    // staging lists are in frame order, so the eligible ones are a prefix.
    int64_t now = clock_.frameCount();
    // With the clock at frame 8, a wait begun in frame 7 is eligible and one begun in frame 8
    // stays staged until endFrame() takes all.
    auto eligible = [&](int64_t frame) { return all || frame < now; };
    auto mergeTimers = [&](std::vector<Timer>& staged, std::vector<Timer>& heap) {
        size_t k = 0;
        for (; k < staged.size() && eligible(staged[k].frame); ++k) {
            heap.push_back(staged[k]);
            std::push_heap(heap.begin(), heap.end(), std::greater<>{});
        }
        staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(k));
    };
    mergeTimers(stagedGame_, gameTimers_);
    mergeTimers(stagedReal_, realTimers_);
    size_t k = 0;
    for (; k < stagedNextFrame_.size() && eligible(stagedNextFrame_[k].frame); ++k)
        nextFrame_.push_back(stagedNextFrame_[k]);
    stagedNextFrame_.erase(stagedNextFrame_.begin(), stagedNextFrame_.begin() + static_cast<std::ptrdiff_t>(k));
}

// --- delayed calls -----------------------------------------------------------------

void Scheduler::invokeLater(Behaviour& owner, std::string_view name, float seconds, std::function<void()> fn) {
    invokes_.push_back({&owner, intern(name), clock_.timePrecise() + seconds, std::move(fn)});
}

// Entries are only marked by a null owner, because a delayed call may cancel others while
// runInvokes() is walking the list by index.
void Scheduler::cancelInvoke(Behaviour& owner, std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) return;
    for (Invoke& v : invokes_)
        if (v.owner == &owner && v.name == it->second) v.owner = nullptr;
}

void Scheduler::cancelInvokes(Behaviour& owner) {
    for (Invoke& v : invokes_)
        if (v.owner == &owner) v.owner = nullptr;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return false;
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& v) { return v.owner == &owner && v.name == it->second; });
}

// Due calls run in the order they were added, not by due time. One added by another call waits for
// the next pass, even with a delay of 0.
void Scheduler::runInvokes() {
    if (invokes_.empty()) return;
    double now = clock_.timePrecise();
    // Calls may add further calls; only those present now are considered.
    size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        if (invokes_[k].owner && invokes_[k].at <= now + 1e-6) {
            // Marked as done before it runs, so isInvoking() is already false for this entry
            // inside the call.
            invokes_[k].owner = nullptr;
            // Moved out first, since the call may add to invokes_ and reallocate the storage its
            // own function lives in.
            auto fn = std::move(invokes_[k].fn);
            fn();
        }
    }
    // Removal waits until the loop is over so that indices stay put; cancelled entries go here
    // too.
    std::erase_if(invokes_, [](const Invoke& v) { return v.owner == nullptr; });
}

}  // namespace engine
