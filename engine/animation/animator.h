// The animator: runs an AnimatorController on one scene object.
//
// Parameters are set at any time; play() is a request that takes effect at
// the animator's next update. Animators update after the frame's ticks (see
// engine.h), by the scaled frame time × `speed`, so a time scale of 0 freezes
// them; a disabled animator, or one on an inactive object, does not update.
// One update, per layer:
//   1. a pending play() jumps to its state and ends the layer's update;
//   2. otherwise the current state's normalised time advances;
//   3. the first any-state transition that holds fires, else the first of
//      the current state's own; a trigger it tests is consumed. At most one
//      transition fires per layer and update, and it is instantaneous.
// An update with no time to spend (time scale 0, speed 0 or below) changes
// nothing at all; requests wait for the next one that has.
// Normalised time is 0 at the start of a state and 1 at the end of its clip;
// it keeps growing after that (its whole part counts completed loops). A
// state without a clip length counts as 1 s long.
//
// When the animator stops being enabled (its object deactivated, or it is
// disabled) every layer returns to its default state and every parameter to
// its default, so a pooled zombie comes back as new.
//
// An unknown parameter, state or layer logs one line per name and controller
// and is otherwise ignored: getters read 0 / false, queries match nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

/// What a layer is playing: the state and how far it has got.
struct AnimatorStateInfo {
    std::string_view name;  // empty when there is no state
    std::string_view tag;
    float normalizedTime = 0;
    float length = 0;  // seconds at speed 1
    bool loop = false;

    bool isName(std::string_view n) const { return !name.empty() && name == n; }
    bool isTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

class Animator : public Component {
public:
    /// Playback rate of every layer (1 = as authored).
    float speed = 1.0f;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Binds a controller (or none) and starts it from its defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // --- parameters ----------------------------------------------------------
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int32_t value);
    int32_t getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition that tests it fires.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Whether a parameter of that name exists (any type); never logs.
    bool hasParameter(std::string_view name) const;

    // --- states ----------------------------------------------------------------
    /// Asks `layer` to jump to `state` at its next update. Layer -1 means the
    /// first layer that has the state. Without `normalizedTime` a state that
    /// is already current keeps playing and another one starts at 0; with it,
    /// the state (re)starts at that time (one that is not finite counts as 0).
    void play(std::string_view state, int32_t layer = 0, std::optional<float> normalizedTime = {});
    /// The state `layer` is in now (a play() still pending does not show yet).
    AnimatorStateInfo currentState(int32_t layer = 0) const;
    /// Index of the layer called `name`, or -1 (and a log line).
    int32_t layerIndex(std::string_view name) const;
    int32_t layerCount() const { return static_cast<int32_t>(layers_.size()); }

    /// Back to the default states and parameter values; pending plays dropped.
    void resetToDefaults();
    /// Advances by `dt` seconds; the animation service calls it once per frame.
    void update(float dt);

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Animator"; }

private:
    struct Value {
        float f = 0;
        int32_t i = 0;
        bool b = false;  // bools and triggers
    };
    struct LayerState {
        int32_t state = -1;
        float normalizedTime = 0;
        float previousTime = 0;  // before the last advance, for exit-time crossings
        int32_t pendingState = -1;
        std::optional<float> pendingTime;
    };

    using Type = AnimatorController::ParameterType;
    /// Index of a parameter of that type, or -1 after logging (once).
    int32_t findParameter(std::string_view name, Type type, const char* what) const;
    void complain(std::string_view kind, std::string_view name) const;
    bool holds(const AnimatorCondition& c) const;
    bool fires(const AnimatorTransition& t, const AnimatorState& from, const LayerState& ls) const;
    void take(const AnimatorTransition& t, LayerState& ls);
    void enter(LayerState& ls, int32_t state, float normalizedTime);
    void enterDefault(const AnimatorLayer& layer, LayerState& ls);
    /// The value of parameter `i`, its default while not picked up yet (see refit).
    Value value(int32_t i) const;
    /// Catches up with parameters and layers added to the controller after binding.
    void refit() {
        if (controller_ && controller_->revision() != fittedRevision_) catchUp();
    }
    void catchUp();
    void updateLayer(const AnimatorLayer& layer, LayerState& ls, float dt);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    uint32_t fittedRevision_ = 0;  // the controller's revision that values_ and layers_ match
    int32_t slot_ = -1;  // place in the animation service's update list
    friend class AnimationSystem;
};

}  // namespace engine
