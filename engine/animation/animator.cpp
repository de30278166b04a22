/*
 * Plays a shared controller's state graph for one object, keeping its own parameter values and,
 * per layer, the current state, its normalised time and a pending jump. Setters and play() just
 * write into those lists; update() later hands each layer to updateLayer(), which tests
 * transitions through fires() and holds() and changes state through take() and enter(). The
 * controller is read by index, so link() must have resolved its names before transitions are
 * tested, and refit() must run before values_ or layers_ is walked by the controller's counts.
 * Enabling joins the animation service's update list; disabling resets everything and leaves it.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Frame times summed in floats land a hair short of a clip's end; that still
// counts as reaching it, so a 0.3 s clip at 0.02 s frames ends on frame 15.
constexpr float kTimeTolerance = 1e-5f;

// A looping state offers an exit time below 1 once per loop, at the moment
// it is crossed; otherwise the exit time is a point after which it may fire.
bool exitReached(float exitTime, bool loop, float previous, float now) {
    float e = exitTime - kTimeTolerance;
    // Subtracting e puts the crossings on whole numbers. With an exit time of 0.9, going from 0.85
    // to 0.95 lifts the floor from -1 to 0 and counts; 0.95 to 1.05 stays at 0 and does not; 1.85
    // to 1.95 goes from 0 to 1 and counts again.
    if (loop && exitTime < 1.0f) return std::floor(previous - e) < std::floor(now - e);
    // A looping state with an exit time of 1 or more also ends up here: once that point is passed
    // it stays eligible in later loops.
    return now >= e;
}

}  // namespace

// Binding never asks for gameObject(), so it does not depend on the component being attached to an
// object yet.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Old entries mean nothing under another controller's indices. With a null controller both
    // lists stay empty, so layerCount() is 0.
    values_.clear();
    layers_.clear();
    if (controller_) {
        controller_->link();
        values_.resize(controller_->parameters().size());
        layers_.resize(controller_->layers().size());
        // Recorded before resetToDefaults(), whose refit() could otherwise take the fresh binding
        // for a controller that has grown.
        fittedRevision_ = controller_->revision();
    }
    resetToDefaults();
}

// --- parameters ---------------------------------------------------------------

void Animator::complain(std::string_view kind, std::string_view name) const {
    const std::string& owner = gameObject().name;
    std::string ctrl = controller_ ? controller_->name() : std::string();
    std::string line = controller_ ? "Animator on '" + owner + "': no " + std::string(kind) + " \"" + std::string(name) +
                                         "\" in controller '" + ctrl + "'; ignored"
                                   : "Animator on '" + owner + "' has no controller; " + std::string(kind) + " \"" +
                                         std::string(name) + "\" ignored";
    // The key leaves out the object, so many objects sharing a controller produce one line, naming
    // whichever complained first. The separator keeps neighbouring parts from running together
    // into the same key.
    AnimationSystem::get().logOnce(ctrl + '\x1f' + std::string(kind) + '\x1f' + std::string(name), line);
}

int32_t Animator::findParameter(std::string_view name, Type type, const char* what) const {
    int32_t i = controller_ ? controller_->parameterIndex(name) : -1;
    // A parameter of another type counts as missing: getFloat() on an int parameter logs and
    // returns 0 rather than reading the wrong slot of Value.
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == type) return i;
    complain(what, name);
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    // The name lookup searches the controller's live list. If values_ has 2 entries and a third
    // parameter was added since, the lookup returns 2, which would be past the end without this
    // call. The other setters rely on it in the same way.
    refit();
    if (int32_t i = findParameter(name, Type::Bool, "bool parameter"); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::getBool(std::string_view name) const {
    int32_t i = findParameter(name, Type::Bool, "bool parameter");
    // A const getter cannot refit, so the getters read through value(), which copes with an index
    // beyond values_.
    return i >= 0 && value(i).b;
}
void Animator::setInteger(std::string_view name, int32_t value) {
    refit();
    if (int32_t i = findParameter(name, Type::Int, "int parameter"); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int32_t Animator::getInteger(std::string_view name) const {
    int32_t i = findParameter(name, Type::Int, "int parameter");
    return i >= 0 ? value(i).i : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    refit();
    if (int32_t i = findParameter(name, Type::Float, "float parameter"); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::getFloat(std::string_view name) const {
    int32_t i = findParameter(name, Type::Float, "float parameter");
    return i >= 0 ? value(i).f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
    refit();
    // Triggers share the bool slot. Setting one twice before a transition uses it still counts
    // once, as there is no queue.
    if (int32_t i = findParameter(name, Type::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::resetTrigger(std::string_view name) {
    refit();
    if (int32_t i = findParameter(name, Type::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// Expects an index from findParameter(), which also guarantees that controller_ is not null.
Animator::Value Animator::value(int32_t i) const {
    const auto index = static_cast<size_t>(i);
    if (index < values_.size()) return values_[index];
    // A parameter added after binding, not picked up yet: it reads as its default.
    const auto& p = controller_->parameters()[index];
    return {p.defaultFloat, p.defaultInt, p.defaultBool};
}

// Content is meant to finish a controller before animators use it. One that
// grew anyway (parameters and layers are only ever added) is picked up here:
// new parameters at their defaults, new layers in their default states,
// rather than read or written past the animator's own lists.
void Animator::catchUp() {
    const auto& params = controller_->parameters();
    const auto& layers = controller_->layers();
    // Stored ahead of the early return, so the next refit() is a single comparison again on both
    // paths.
    fittedRevision_ = controller_->revision();
    if (values_.size() == params.size() && layers_.size() == layers.size()) return;
    AnimationSystem::get().logOnce("refit\x1f" + controller_->name(),
                                   "AnimatorController '" + controller_->name() +
                                       "' changed after an animator bound it; its additions are picked up");
    // Adding a parameter or layer marked the controller as not linked. Without resolving again,
    // transitions in the new layers would keep a destination index of -1 and never fire.
    controller_->link();
    // Appending is enough: existing parameters keep their indices, so values already set stay with
    // their names.
    for (size_t i = values_.size(); i < params.size(); ++i)
        values_.push_back({params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool});
    for (size_t l = layers_.size(); l < layers.size(); ++l) {
        LayerState& ls = layers_.emplace_back();
        enterDefault(layers[l], ls);
    }
}

// --- states ---------------------------------------------------------------------

void Animator::play(std::string_view state, int32_t layer, std::optional<float> normalizedTime) {
    if (!controller_) {
        complain("state", state);
        return;
    }
    refit();
    const auto& layers = controller_->layers();
    int32_t index = -1;
    if (layer == -1) {
        // Stops at the first layer that knows the state. If none does, layer stays -1, but index
        // is negative too and the function returns before using it.
        for (size_t l = 0; l < layers.size() && index < 0; ++l)
            if ((index = layers[l].stateIndex(state)) >= 0) layer = static_cast<int32_t>(l);
    } else if (layer < 0 || layer >= layerCount()) {
        complain("layer", std::to_string(layer));
        return;
    } else {
        index = layers[static_cast<size_t>(layer)].stateIndex(state);
    }
    if (index < 0) {
        complain("state", state);
        return;
    }
    if (normalizedTime && !std::isfinite(*normalizedTime)) {
        // Such a time would never reach an exit time; the state would hold for ever.
        log("Animator on '" + gameObject().name + "': play(\"" + std::string(state) +
            "\") at a time that is not finite; starting at 0");
        normalizedTime = 0.0f;
    }
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    // There is one slot per layer, so a second play() before the next update replaces the first.
    // An empty pendingTime is kept distinct from 0: it means "do not rewind if already there".
    ls.pendingState = index;
    ls.pendingTime = normalizedTime;
}

AnimatorStateInfo Animator::currentState(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        complain("layer", std::to_string(layer));
        return {};
    }
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    // A layer without states never enters one and keeps -1.
    if (ls.state < 0) return {};
    const AnimatorState& s = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    // The name and tag are views into the controller's strings, so the result must not outlive
    // that controller. The length is reported as authored, even where updateLayer() would
    // substitute 1 s.
    return {s.name, s.tag, ls.normalizedTime, s.length, s.loop};
}

int32_t Animator::layerIndex(std::string_view name) const {
    int32_t i = controller_ ? controller_->layerIndex(name) : -1;
    if (i < 0) complain("layer", name);
    return i;
}

void Animator::resetToDefaults() {
    if (!controller_) return;
    refit();
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        values_[i] = {params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
    const auto& layers = controller_->layers();
    for (size_t l = 0; l < layers.size(); ++l) {
        // Clearing the whole entry drops a pending play() and puts the state back to -1, which is
        // what a layer without states must keep.
        layers_[l] = {};
        enterDefault(layers[l], layers_[l]);
    }
}

void Animator::enterDefault(const AnimatorLayer& layer, LayerState& ls) {
    int32_t count = static_cast<int32_t>(layer.states.size());
    if (count == 0) return;
    int32_t d = layer.defaultState;
    // A default index out of range falls back to the first state: 5 in a layer of 3 states starts
    // in state 0.
    enter(ls, d >= 0 && d < count ? d : 0, 0.0f);
}

// --- update -----------------------------------------------------------------------

void Animator::update(float dt) {
    float step = dt * speed;
    // Nothing moves without time, not even a requested jump: a paused game
    // shows exactly what it showed when it paused.
    if (!controller_ || !(step > 0)) return;
    refit();
    const auto& layers = controller_->layers();
    // Layers run in order and share values_, so a trigger consumed by one layer already reads as
    // clear for the layers after it in the same update.
    for (size_t l = 0; l < layers.size(); ++l) updateLayer(layers[l], layers_[l], step);
}

void Animator::updateLayer(const AnimatorLayer& layer, LayerState& ls, float dt) {
    if (ls.pendingState >= 0) {
        int32_t target = ls.pendingState;
        std::optional<float> at = ls.pendingTime;
        // The request is cleared before it is acted on, so it is served once even when it turns
        // out to change nothing.
        ls.pendingState = -1;
        ls.pendingTime.reset();
        // Asking for the current state without a time falls through to a normal advance. A real
        // jump returns at once, so the new state is seen at exactly its starting time after this
        // update.
        if (target != ls.state || at) {
            enter(ls, target, at.value_or(0.0f));
            return;
        }
    }
    if (ls.state < 0) return;
    const AnimatorState& state = layer.states[static_cast<size_t>(ls.state)];
    float length = state.length > 0 ? state.length : 1.0f;
    ls.previousTime = ls.normalizedTime;
    // A 2 s clip at state speed 1 gains 0.01 from a 0.02 s step. The length fallback above also
    // keeps this from dividing by zero.
    ls.normalizedTime += dt * state.speed / length;

    for (const AnimatorTransition& t : layer.anyState) {
        // Without the self check, a bool that stays set would restart its state on each update and
        // hold it at its start.
        if (t.destinationIndex < 0 || (t.destinationIndex == ls.state && !t.canTransitionToSelf)) continue;
        if (fires(t, state, ls)) return take(t, ls);
    }
    for (const AnimatorTransition& t : state.transitions)
        if (t.destinationIndex >= 0 && fires(t, state, ls)) return take(t, ls);
}

bool Animator::fires(const AnimatorTransition& t, const AnimatorState& from, const LayerState& ls) const {
    // An empty condition list would pass the loop below, so a transition with nothing to wait for
    // is refused here.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // For an any-state transition the exit time is measured on whichever state the layer is in
    // now.
    if (t.hasExitTime && !exitReached(t.exitTime, from.loop, ls.previousTime, ls.normalizedTime)) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!holds(c)) return false;
    return true;
}

bool Animator::holds(const AnimatorCondition& c) const {
    // link() gives a transition with an unknown parameter a destination index of -1, and
    // updateLayer() skips those before conditions are looked at.
    const Value& v = values_[static_cast<size_t>(c.parameterIndex)];  // update() refitted first
    Type type = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type;
    // Comparisons are made in float, so large ints beyond 16777216 may be rounded first. A bool or
    // trigger compares as 1 or 0.
    float number = type == Type::Float ? v.f : type == Type::Int ? static_cast<float>(v.i) : (v.b ? 1.0f : 0.0f);
    switch (c.mode) {
        case AnimatorCondition::If: return v.b;
        case AnimatorCondition::IfNot: return !v.b;
        // Strict: a value of 2.0 is neither above nor below a threshold of 2.0.
        case AnimatorCondition::Greater: return number > c.threshold;
        case AnimatorCondition::Less: return number < c.threshold;
        case AnimatorCondition::Equals: return number == c.threshold;
        case AnimatorCondition::NotEqual: return number != c.threshold;
    }
    return false;
}

void Animator::take(const AnimatorTransition& t, LayerState& ls) {
    // Triggers are cleared here, not while testing, so a transition that fails on another
    // condition leaves them set for a later update.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type == Type::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)].b = false;
    enter(ls, t.destinationIndex, t.offset);
}

// Exit-time crossings are counted from the entry time: a looping state entered at 0.95 with an
// exit time of 0.9 next crosses it at 1.9.
void Animator::enter(LayerState& ls, int32_t state, float normalizedTime) {
    ls.state = state;
    ls.normalizedTime = normalizedTime;
    ls.previousTime = normalizedTime;
}

// --- lifecycle ------------------------------------------------------------------------

void Animator::onEnable() { AnimationSystem::get().add(*this); }

void Animator::onDisable() {
    resetToDefaults();
    // An animator can be disabled when the engine or the service does not exist; there is then no
    // list to leave, but the reset above has still happened.
    if (Engine::exists())
        if (auto* sys = Engine::current().findService<AnimationSystem>()) sys->remove(*this);
}

void Animator::describe(Fields& f) {
    f.field("speed", speed);
    if (!controller_) return;
    // Gives values_ one entry per parameter before it is indexed by the controller's list.
    refit();
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        Value& v = values_[i];
        switch (params[i].type) {
            case Type::Float: f.field(params[i].name, v.f); break;
            case Type::Int: f.field(params[i].name, v.i); break;
            case Type::Bool:
            case Type::Trigger: f.field(params[i].name, v.b); break;
        }
    }
}

}  // namespace engine
