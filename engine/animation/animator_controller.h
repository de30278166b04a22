// Animator controllers: the graph an Animator runs, as plain data.
//
// A controller declares parameters (with their defaults) and one or more
// layers; each layer has states (name, tag, clip length, loop, speed), a
// default state, and transitions out of a state or out of any state. A
// transition fires on its conditions, on its exit time, or on both. Content
// builds a controller once and shares it between many animators:
//
//   auto c = std::make_shared<engine::AnimatorController>("Zombie");
//   c->addFloat("DistanceToPlayer", 10.0f);
//   c->addBool("IsDead");
//   auto& base = c->addLayer("Base Layer");
//   base.addState("Walk", 1.1f, true).tag = "Run";
//   base.addState("Attack", 1.4f, true);
//   base.addState("Die", 2.0f, false);
//   base.addTransition("Walk", "Attack").when("DistanceToPlayer", engine::AnimatorCondition::Less, 2.0f);
//   base.addAnyStateTransition("Die").when("IsDead", engine::AnimatorCondition::If);
//   animator.setController(c);
//
// References returned by the add* calls stay valid until the next addition
// to the same list (layers always stay put). Names are looked up when an
// animator first binds the controller; a controller should be complete before
// an animator uses it (parameters and layers added later are picked up with a
// log line; transitions added later to a layer already bound may never fire).
// A transition whose destination or parameter is unknown logs then and never
// fires.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorCondition {
    enum Mode : uint8_t {
        If,        // bool or trigger is set
        IfNot,     // bool is clear
        Greater,   // float or int above the threshold
        Less,      // float or int below the threshold
        Equals,    // int (or float) equal to the threshold
        NotEqual,  // int (or float) different from the threshold
    };
    std::string parameter;
    Mode mode = If;
    float threshold = 0;
    mutable int32_t parameterIndex = -1;  // resolved on bind
};

struct AnimatorTransition {
    std::string destination;      // state name in the same layer
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may fire.
    /// Below 1 on a looping state it comes round again every loop.
    float exitTime = 1.0f;
    /// Cross-fade length in seconds. Headless, transitions are instantaneous;
    /// the value is kept for a backend that blends poses.
    float duration = 0;
    /// Normalised time the destination starts at.
    float offset = 0;
    /// Only for any-state transitions: may it restart the state it leads to?
    /// Off, so that a held bool does not replay "Die" every frame.
    bool canTransitionToSelf = false;
    mutable int32_t destinationIndex = -1;  // resolved on bind

    AnimatorTransition& when(std::string_view parameter, AnimatorCondition::Mode mode, float threshold = 0);
    AnimatorTransition& exitAt(float normalizedTime);
    AnimatorTransition& withDuration(float seconds);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f;  // clip length in seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;  // checked in order
};

class AnimatorLayer {
public:
    std::string name;
    float weight = 1.0f;
    /// State entered on start and on reset: the first state added unless set.
    int32_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // checked before the current state's own

    AnimatorState& addState(std::string_view name, float length, bool loop = false, std::string_view tag = {});
    /// A transition from `from`; logs and returns a transition that never fires if `from` is unknown.
    AnimatorTransition& addTransition(std::string_view from, std::string_view to);
    AnimatorTransition& addAnyStateTransition(std::string_view to);
    /// Index of the state called `name`, or -1.
    int32_t stateIndex(std::string_view name) const;
    void setDefaultState(std::string_view name);

private:
    AnimatorTransition orphan_;  // handed out for an unknown source state
};

class AnimatorController {
public:
    enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int32_t defaultInt = 0;
        bool defaultBool = false;
    };

    explicit AnimatorController(std::string name = "Animator Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // --- authoring -----------------------------------------------------------
    void addFloat(std::string_view name, float defaultValue = 0);
    void addInt(std::string_view name, int32_t defaultValue = 0);
    void addBool(std::string_view name, bool defaultValue = false);
    void addTrigger(std::string_view name);
    AnimatorLayer& addLayer(std::string_view name);

    // --- reading ---------------------------------------------------------------
    const std::vector<Parameter>& parameters() const { return parameters_; }
    /// Index of the parameter called `name`, or -1.
    int32_t parameterIndex(std::string_view name) const;
    const std::deque<AnimatorLayer>& layers() const { return layers_; }
    AnimatorLayer* layer(std::string_view name);
    /// Index of the layer called `name`, or -1.
    int32_t layerIndex(std::string_view name) const;

    /// Resolves names to indices once; animators call it when they bind.
    void link() const;
    /// Counts additions of parameters and layers, so that an animator can tell
    /// with one comparison whether the controller grew since it bound.
    uint32_t revision() const { return revision_; }

private:
    void addParameter(std::string_view name, ParameterType type, float f, int32_t i, bool b);
    std::string name_;
    std::vector<Parameter> parameters_;
    std::deque<AnimatorLayer> layers_;  // a deque keeps addLayer's references valid
    mutable bool linked_ = false;
    uint32_t revision_ = 0;
};

}  // namespace engine
