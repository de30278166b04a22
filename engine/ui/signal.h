// Listener lists for widget events (a button's click, a slider's new value).
// Listeners are removed by the id `add` returned. Invoking runs a copy of the
// list, so a listener may add or remove listeners, or deactivate and destroy
// objects, without disturbing the call in progress.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// Appends a listener; the returned id (never 0) removes it. The same
    /// callable added twice runs twice.
    int32_t add(Listener fn) {
        const int32_t id = nextId_++;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    /// Removes the listener with this id; false if there is none.
    bool remove(int32_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// Calls every listener in the order they were added.
    void invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int32_t id;
        Listener fn;
    };
    std::vector<Entry> entries_;
    int32_t nextId_ = 1;
};

}  // namespace engine
