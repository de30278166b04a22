/*
 * Builds an animator graph by name and turns those names into indices once it is used. The add
 * calls append parameters, layers, states and transitions, and a transition keeps its destination
 * and parameters as text, so it may name ones that do not exist yet. link() then walks the layers,
 * stores the indices and logs what it cannot find. Two marks track growth: linked_ makes link()
 * work again after an addition, and revision_ lets animators already bound notice it.
 */
#include "engine/animation/animator_controller.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

// --- transitions ---------------------------------------------------------------

AnimatorTransition& AnimatorTransition::when(std::string_view parameter, AnimatorCondition::Mode mode, float threshold) {
    // Calls add up, and all conditions must hold: Greater 1 followed by Less 2 on the same
    // parameter accepts values between 1 and 2.
    conditions.push_back({std::string(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    // A separate flag is needed because exitTime already defaults to 1 and cannot itself say
    // "unused". The time is a fraction of the clip: 0.5 on a 2 s state is 1 s in.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::withDuration(float seconds) {
    duration = seconds;
    return *this;
}

// --- layers -----------------------------------------------------------------------

AnimatorState& AnimatorLayer::addState(std::string_view stateName, float length, bool loop, std::string_view tag) {
    // Duplicate names are not refused; stateIndex() returns the first match, so a second state of
    // that name cannot be reached by name.
    AnimatorState& s = states.emplace_back();
    s.name = std::string(stateName);
    s.tag = std::string(tag);
    s.length = length;
    s.loop = loop;
    return s;
}

AnimatorTransition& AnimatorLayer::addTransition(std::string_view from, std::string_view to) {
    // The source state must already exist, since the transition is stored inside it. The
    // destination is looked up later, by link().
    int32_t i = stateIndex(from);
    if (i < 0) {
        log("AnimatorLayer '" + name + "': no state \"" + std::string(from) + "\" to leave; transition to \"" +
            std::string(to) + "\" ignored");
        // Wiped on each use so settings chained onto an earlier unknown source do not pile up. It
        // belongs to no state's list, so neither link() nor an animator visits it.
        orphan_ = {};
        return orphan_;
    }
    AnimatorTransition& t = states[static_cast<size_t>(i)].transitions.emplace_back();
    t.destination = std::string(to);
    return t;
}

AnimatorTransition& AnimatorLayer::addAnyStateTransition(std::string_view to) {
    AnimatorTransition& t = anyState.emplace_back();
    t.destination = std::string(to);
    return t;
}

int32_t AnimatorLayer::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int32_t>(i);
    return -1;
}

void AnimatorLayer::setDefaultState(std::string_view stateName) {
    int32_t i = stateIndex(stateName);
    if (i < 0) {
        log("AnimatorLayer '" + name + "': no state \"" + std::string(stateName) + "\" to start in");
        // The previous default stays in force, so this has to be called after the state is added.
        return;
    }
    defaultState = i;
}

// --- controller ---------------------------------------------------------------------

void AnimatorController::addParameter(std::string_view name, ParameterType type, float f, int32_t i, bool b) {
    // The name alone decides, whatever the type: addFloat("x") followed by addInt("x") leaves a
    // float with its first default.
    if (parameterIndex(name) >= 0) {
        log("AnimatorController '" + name_ + "': parameter \"" + std::string(name) + "\" declared twice; first kept");
        return;
    }
    parameters_.push_back({std::string(name), type, f, i, b});
    // Appending keeps earlier indices valid. The flag and the counter have to change together: one
    // makes link() resolve again, the other makes bound animators call it.
    linked_ = false;
    ++revision_;
}

void AnimatorController::addFloat(std::string_view name, float v) { addParameter(name, ParameterType::Float, v, 0, false); }
void AnimatorController::addInt(std::string_view name, int32_t v) { addParameter(name, ParameterType::Int, 0, v, false); }
void AnimatorController::addBool(std::string_view name, bool v) { addParameter(name, ParameterType::Bool, 0, 0, v); }
void AnimatorController::addTrigger(std::string_view name) { addParameter(name, ParameterType::Trigger, 0, 0, false); }

AnimatorLayer& AnimatorController::addLayer(std::string_view name) {
    AnimatorLayer& l = layers_.emplace_back();
    l.name = std::string(name);
    // Filling the returned layer with states and transitions does not clear the flag again, so
    // that should be finished before an animator binds.
    linked_ = false;
    ++revision_;
    return l;
}

int32_t AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

AnimatorLayer* AnimatorController::layer(std::string_view name) {
    int32_t i = layerIndex(name);
    return i < 0 ? nullptr : &layers_[static_cast<size_t>(i)];
}

int32_t AnimatorController::layerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// Const, with mutable index fields, because animators hold the controller as const. The first one
// to bind does the work for all that share it.
void AnimatorController::link() const {
    if (linked_) return;
    linked_ = true;
    auto resolve = [&](const AnimatorLayer& layer, const AnimatorTransition& t, std::string_view from) {
        t.destinationIndex = layer.stateIndex(t.destination);
        if (t.destinationIndex < 0)
            log("AnimatorController '" + name_ + "': transition from " + std::string(from) + " leads to unknown state \"" +
                t.destination + "\" in layer '" + layer.name + "'; it never fires");
        bool usable = t.destinationIndex >= 0;
        // Goes on after a miss so that each unknown parameter gets its own log line.
        for (const AnimatorCondition& c : t.conditions) {
            c.parameterIndex = parameterIndex(c.parameter);
            if (c.parameterIndex < 0) {
                log("AnimatorController '" + name_ + "': transition from " + std::string(from) +
                    " tests unknown parameter \"" + c.parameter + "\"; it never fires");
                usable = false;
            }
        }
        // The one mark animators check, so a known destination is given up when a condition cannot
        // be tested.
        if (!usable) t.destinationIndex = -1;
        if (usable && t.conditions.empty() && !t.hasExitTime)
            log("AnimatorController '" + name_ + "': transition from " + std::string(from) + " to \"" + t.destination +
                "\" has neither conditions nor exit time; it never fires");
    };
    for (const AnimatorLayer& layer : layers_) {
        for (const AnimatorTransition& t : layer.anyState) resolve(layer, t, "any state");
        for (const AnimatorState& s : layer.states)
            for (const AnimatorTransition& t : s.transitions) resolve(layer, t, "\"" + s.name + "\"");
        // Reports without correcting defaultState; the animator falls back to the first state when
        // it enters the layer. An empty layer has nothing to start and is passed over.
        if (!layer.states.empty() && (layer.defaultState < 0 || layer.defaultState >= static_cast<int32_t>(layer.states.size())))
            log("AnimatorController '" + name_ + "': layer '" + layer.name + "' has no default state " +
                std::to_string(layer.defaultState) + "; starting in its first state");
    }
}

}  // namespace engine
