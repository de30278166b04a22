/*
 * Sets up and tears down one running game and drives it frame by frame. Construction makes this
 * engine, its object table and its scheduler the current ones and remembers the previous three;
 * the destructor puts those back, so nested engines must end in reverse order of construction.
 * Within a frame, control passes between the world, the services in order_ and the scheduler,
 * while the clock decides how many fixed steps run.
 */
#include "engine/core/engine.h"

namespace engine {

// The counter is shared by all engines, so a service type has the same slot in each, and services_
// can hold empty slots.
size_t Engine::nextServiceSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::addToOrder(Service& s, ServiceOrder place) {
    // Skips places equal to the new one too, so services sharing a place keep first-use order:
    // with places Input, Physics, Physics, another Physics goes in at 3 and a Host at 1.
    size_t at = 0;
    while (at < places_.size() && places_[at] <= place) ++at;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), &s);
    places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(at), place);
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : random_(options.seed) {
    previous_ = current_;
    previousTable_ = ObjectTable::current();
    previousScheduler_ = Scheduler::current();
    current_ = this;
    ObjectTable::setCurrent(&objects_);
    scheduler_ = std::make_unique<Scheduler>(clock_);
    Scheduler::setCurrent(scheduler_.get());
    prefs_ = options.prefs ? std::move(options.prefs) : std::make_unique<MemoryPrefs>();
    world_ = std::make_unique<World>(clock_, *scheduler_);
}

Engine::~Engine() {
    // The world goes first, while the scheduler it was built with and the services still exist.
    world_.reset();
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->reset();
    scheduler_.reset();
    current_ = previous_;
    ObjectTable::setCurrent(previousTable_);
    Scheduler::setCurrent(previousScheduler_);
}

void Engine::frame(float realDelta) {
    // 1. input edges, then time
    world_->beginFrame();
    // Loops over order_ go by index because a hook may create a service, and that insertion would
    // invalidate iterators.
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->frameBegin();
    clock_.beginFrame(realDelta);
    // 2. fixed steps
    while (clock_.takeFixedStep()) {
        clock_.setInFixedStep(true);
        world_->runPhysicsTicks();
        for (size_t i = 0; i < order_.size(); ++i) order_[i]->fixedStep(clock_.fixedDeltaTime);
        clock_.setInFixedStep(false);
    }
    // 3.-4. starts, ticks
    world_->runStarts();
    world_->runTicks();
    // 5. sequences and delayed calls
    scheduler_->resumeDue();
    // 6. animators, navigation, audio, UI, render state (ServiceOrder)
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->afterTicks();
    // 7. late ticks
    world_->runLateTicks();
    // 8. rendering
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->render();
    // 9. end-of-frame waits
    scheduler_->resumeEndOfFrame();
    // 10. destructions and scene changes
    world_->endFrame();
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->frameEnd();
    prefs_->frameEnd();
    scheduler_->endFrame();
}

void Engine::runFor(float seconds, float realDelta) {
    // The small margin keeps rounding in the accumulated time from costing an extra frame.
    double end = clock_.realtimePrecise() + seconds - 1e-6;
    while (clock_.realtimePrecise() < end) frame(realDelta);
}

}  // namespace engine
