// The engine: one instance runs one game.
//
// One frame, in this order (Engine::frame):
//   1. services' frameBegin (input edges for this frame, then host messages);
//      time: real delta, scaled delta = real × time scale (capped), game and
//      real time advance
//   2. fixed steps of 0.02 s of game time while the accumulator allows: every
//      physicsTick(), then the services' fixedStep (physics step, then trigger
//      and collision events)
//   3. onStart() for enabled behaviours on active objects that have not started
//   4. tick() of every active, enabled, started behaviour, in creation order
//   5. sequences waiting for a frame or for elapsed time resume; due delayed calls run
//   6. services' afterTicks: animators advance (a play or a parameter set in a
//      tick shows from here on), navigation agents move, audio sources
//      advance, the UI handles its events, the render state follows
//   7. lateTick()
//   8. services' render (the render state, then a window backend draws)
//   9. sequences waiting for the end of the frame resume
//  10. deferred destructions; requested unloads, then scene changes take effect;
//      preference writes that found their file busy are retried
// With the time scale at 0 no fixed step runs and game-time waits stand still;
// real-time waits go on.
//
// Services run their hooks in the order of ServiceOrder below in every phase,
// whichever was used first; each engine service names its place in it.
// A service is reached through its own static get() (PhysicsWorld::get(),
// NavigationWorld::get(), ...), which creates it on first use.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"

namespace engine {

/// The fixed order of the services' hooks within each frame phase. A service
/// type names its place as `static constexpr ServiceOrder order`; one that
/// names none (game-side state kept per engine) runs last.
enum class ServiceOrder : int32_t { Input, Host, Physics, Animation, Navigation, Audio, UI, Render, Window, Game };

/// A subsystem with frame hooks (physics, navigation, animation, input, ...),
/// created on first use through Engine::service<T>().
class Service {
public:
    virtual ~Service() = default;
    virtual void frameBegin() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void afterTicks() {}
    virtual void render() {}
    virtual void frameEnd() {}
};

class Engine {
public:
    struct Options {
        uint64_t seed = 1;
        std::unique_ptr<Prefs> prefs;  // memory store when empty
    };
    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine being run (the most recently constructed one that is still alive).
    static Engine& current() { return *current_; }
    static bool exists() { return current_ != nullptr; }

    /// Runs one frame with the given real frame time.
    void frame(float realDelta);
    void run(int frames, float realDelta) {
        for (int i = 0; i < frames; ++i) frame(realDelta);
    }
    /// Runs frames until `seconds` of real time have passed.
    void runFor(float seconds, float realDelta);

    /// The game asks to end the program (a quit button). The frame goes on to
    /// its end; whoever runs the frames stops once it sees the request.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Clock& clock() { return clock_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    Prefs& prefs() { return *prefs_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }

    template <class S>
    S& service() {
        const size_t slot = serviceSlot<S>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        if (!services_[slot]) {
            services_[slot] = std::make_unique<S>();
            addToOrder(*services_[slot], orderOf<S>());
        }
        return static_cast<S&>(*services_[slot]);
    }
    template <class S>
    S* findService() const {
        const size_t slot = serviceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
    }

private:
    static size_t nextServiceSlot();
    template <class S>
    static constexpr ServiceOrder orderOf() {
        if constexpr (requires { S::order; })
            return S::order;
        else
            return ServiceOrder::Game;
    }
    void addToOrder(Service& s, ServiceOrder place);
    // One slot per service type, shared by service() and findService().
    template <class S>
    static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    ObjectTable objects_;
    Clock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> order_;  // by ServiceOrder, then by first use
    std::vector<ServiceOrder> places_;  // beside order_
    std::unique_ptr<World> world_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    Resources resources_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
    ObjectTable* previousTable_ = nullptr;
    Scheduler* previousScheduler_ = nullptr;
    static inline Engine* current_ = nullptr;
};

// Shortcuts to the current engine.
inline Clock& time() { return Engine::current().clock(); }
inline World& world() { return Engine::current().world(); }
inline Prefs& prefs() { return Engine::current().prefs(); }
inline Random& random() { return Engine::current().random(); }
inline Resources& resources() { return Engine::current().resources(); }
inline void destroy(GameObject& o, float delay = 0) { world().destroy(o, delay); }
inline void destroy(Component& c) { world().destroy(c); }

}  // namespace engine
