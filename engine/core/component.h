// Components and behaviours.
//
// Callback order and phases (the frame order itself is documented in engine.h):
//   onCreate()    once, the first time the object is active in the hierarchy
//                 (at once for an object created or cloned active)
//   onEnable()    each time the component becomes enabled on an active object
//   onDisable()   each time it stops being so (disabled, deactivated, destroyed)
//   onStart()     once, in the start phase before its first tick; only while
//                 active and enabled, and never once its destruction (or its
//                 object's) has been asked for
//   tick() / lateTick() / physicsTick()
//                 frame, late and fixed-step phases, while active and enabled
//                 and started; a behaviour that does not override one is
//                 dropped from that phase after its first call
//   onTriggerEnter/Stay/Exit, onCollisionEnter
//                 after each fixed step's physics step
//   onDestroy()   when the end-of-frame destruction removes it
//   onReset()     never by the engine; content code runs it while building
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

class Component : public Object {
public:
    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;

    /// Enabled flag of the component itself (the object may still be inactive).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return inEnabledState_; }
    /// True from the moment the end-of-frame destruction takes it (its
    /// onDestroy is running or has run) until it is freed.
    bool destroyed() const { return destroyed_; }
    /// Its destruction, or its object's (or an ancestor's), has been asked for.
    bool destroyRequested() const;
    /// A Behaviour: known from attachment, so hot paths need no cast to ask.
    bool isBehaviour() const { return isBehaviour_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onReset() {}
    /// A named message (host bridge, sendMessage). Return true if this component answers it.
    virtual bool onMessage(std::string_view /*method*/, const std::string* /*value*/) { return false; }
    /// Public state fields by name.
    virtual void describe(Fields&) {}
    /// The class's name as watches spell it ("Text", "Arcade::ManagerGame"). A component that
    /// describes fields names itself beside `describe`; the rest have none.
    virtual std::string_view typeName() const { return {}; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    void refreshEnabledState();  // calls onEnable/onDisable on a change
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool inEnabledState_ = false;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    virtual void onStart() {}
    virtual void tick() { skip_ |= kSkipTick; }
    virtual void lateTick() { skip_ |= kSkipLate; }
    virtual void physicsTick() { skip_ |= kSkipPhysics; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    bool started() const { return started_; }

    // Timed sequences. Starting on an inactive object, or from a behaviour
    // that is being destroyed, logs and does nothing; so does a delayed call
    // asked for by a destroyed behaviour (it would outlive its owner).
    void start(std::string_view name, Sequence seq);
    /// Ends every running instance of `name` on this behaviour.
    void stop(std::string_view name);
    void stopAllSequences();
    bool isRunning(std::string_view name) const;
    /// Runs `fn` after `seconds` of game time, unless cancelled or destroyed first.
    void invokeLater(std::string_view name, float seconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    static SequenceWait wait(float seconds) { return engine::wait(seconds); }
    static SequenceWait waitRealtime(float seconds) { return engine::waitRealtime(seconds); }
    static SequenceWait nextFrame() { return engine::nextFrame(); }
    static SequenceWait endOfFrame() { return engine::endOfFrame(); }

protected:
    Behaviour();

private:
    friend class World;
    friend class Scheduler;
    friend class Component;
    friend class GameObject;
    static constexpr uint8_t kSkipTick = 1, kSkipLate = 2, kSkipPhysics = 4;
    uint8_t skip_ = 0;
    bool started_ = false;
    bool pendingStart_ = false;
    uint32_t seqHead_ = 0;  // scheduler list of running sequences
};

}  // namespace engine
