/*
 * Works out when a component is effectively enabled, and passes a behaviour's sequences and
 * delayed calls to the engine's scheduler. setEnabled stores the flag, then refreshEnabledState
 * compares the wanted state with inEnabledState_ and calls onEnable or onDisable only when they
 * differ.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

bool Component::destroyRequested() const { return destroyRequested_ || destroyed_ || object_->destroyRequested(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object there is no hierarchy to ask, so only the flag is kept.
    if (object_) refreshEnabledState();
}

void Component::refreshEnabledState() {
    bool want = enabled_ && created_ && !destroyed_ && object_->activeInHierarchy();
    if (want == inEnabledState_) return;
    // Stored before the callbacks run, so a setEnabled call made inside one is compared with the
    // new state and does not repeat the same callback.
    inEnabledState_ = want;
    if (want) {
        if (isBehaviour_) {
            auto* b = static_cast<Behaviour*>(this);
            // Either flag blocks a second queueing, so switching off and on again before the start
            // has run adds nothing.
            if (!b->started_ && !b->pendingStart_) {
                b->pendingStart_ = true;
                object_->world().queueStart(*b);
            }
        }
        onEnable();
    } else {
        onDisable();
    }
}

Behaviour::Behaviour() {}

void Behaviour::start(std::string_view name, Sequence seq) {
    if (destroyed()) {
        log("cannot start sequence \"" + std::string(name) + "\": its behaviour on \"" + gameObject().name +
            "\" is being destroyed");
        return;
    }
    // This tests the object, not the enabled flag: a disabled behaviour on an active object
    // passes.
    if (!gameObject().activeInHierarchy()) {
        log("cannot start sequence \"" + std::string(name) + "\": object \"" + gameObject().name + "\" is inactive");
        return;
    }
    Engine::current().scheduler().start(*this, name, std::move(seq));
}

void Behaviour::stop(std::string_view name) { Engine::current().scheduler().stop(*this, name); }
void Behaviour::stopAllSequences() { Engine::current().scheduler().stopAll(*this); }
bool Behaviour::isRunning(std::string_view name) const {
    return Engine::current().scheduler().running(*this, name) > 0;
}
// Unlike start, this does not ask whether the object is active; only destruction refuses the call.
void Behaviour::invokeLater(std::string_view name, float seconds, std::function<void()> fn) {
    if (destroyed()) {
        log("delayed call \"" + std::string(name) + "\" refused: its behaviour on \"" + gameObject().name +
            "\" is being destroyed");
        return;
    }
    Engine::current().scheduler().invokeLater(*this, name, seconds, std::move(fn));
}
void Behaviour::cancelInvoke(std::string_view name) { Engine::current().scheduler().cancelInvoke(*this, name); }
bool Behaviour::isInvoking(std::string_view name) const {
    return Engine::current().scheduler().isInvoking(*this, name);
}

}  // namespace engine
