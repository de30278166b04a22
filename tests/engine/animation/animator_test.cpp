// Animators driven through the real engine loop: requests made in a tick
// show from the update after the ticks on, transitions fire on conditions
// and exit times, and a deactivated animator comes back as new.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;

// The frame counts in these tests come from this step: the 0.3 s "Fire" clip takes 15 advancing
// frames and the 0.2 s "Aim Fire" clip takes 10. Changing it means working those counts out again.
constexpr float kFrame = 0.02f;

// The weapon graph of an arm controller, cut down to what the tests need.
std::shared_ptr<const AnimatorController> weaponController() {
    auto c = std::make_shared<AnimatorController>("Weapon");
    c->addBool("isAiming");
    c->addTrigger("Shoot");
    c->addFloat("Run");
    c->addBool("IsDead");
    c->addInt("Walk_Style", 1);
    // The first state added to a layer is the one it starts in and falls back to on a reset, here
    // "Idle" and, on the second layer, "Ready". Reordering these calls would break most of the
    // tests below.
    auto& base = c->addLayer("Base Layer");
    base.addState("Idle", 1.0f, true);
    base.addState("Fire", 0.3f);
    base.addState("Aim Fire", 0.2f);
    base.addState("Run", 0.8f, true, "Run");
    base.addState("Die", 2.0f);
    // Exit times are in clip lengths, not seconds: 1.0 on this 0.3 s state means after 0.3 s of
    // playback.
    base.addTransition("Fire", "Idle").exitAt(1.0f);
    base.addTransition("Aim Fire", "Idle").exitAt(1.0f);
    // Both conditions have to hold in the same update. "Shoot" alone stays pending while
    // "isAiming" is false.
    base.addTransition("Idle", "Aim Fire").when("isAiming", AnimatorCondition::If).when("Shoot", AnimatorCondition::If);
    // This pair leaves a gap at exactly 0.1, where neither comparison holds and the layer stays in
    // whichever of the two states it is in.
    base.addTransition("Idle", "Run").when("Run", AnimatorCondition::Greater, 0.1f);
    base.addTransition("Run", "Idle").when("Run", AnimatorCondition::Less, 0.1f);
    base.addAnyStateTransition("Die").when("IsDead", AnimatorCondition::If);
    auto& weapons = c->addLayer("Weapons");
    weapons.addState("Ready", 1.0f, true);
    // No transition leads out of "Pump", so once played it stays current until another play or a
    // reset. Its tag differs from its name, which lets a test tell isTag from isName.
    weapons.addState("Pump", 0.5f, false, "Reload");
    return c;
}

// Runs a hook in its tick and notes the animator's state in tick and late tick.
struct Probe : engine::Behaviour {
    std::function<void(Animator&)> onTick;
    std::string tickState, lateState;
    void tick() override {
        auto* a = gameObject().get<Animator>();
        // The exchange empties the hook before calling it, so a hook runs in one tick and the
        // later frames of the test are left undisturbed. The state is noted after the hook, which
        // shows whether its request took effect at once.
        if (onTick) std::exchange(onTick, nullptr)(*a);
        tickState = std::string(a->currentState().name);
    }
    void lateTick() override { lateState = std::string(gameObject().get<Animator>()->currentState().name); }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the engine has to exist before world() can create
    // the object, and the object before its components are added.
    engine::Engine eng;
    engine::GameObject& obj = engine::world().create("Arms");
    Animator& anim = obj.add<Animator>(weaponController());
    Probe& probe = obj.add<Probe>();

    void frames(int n) { eng.run(n, kFrame); }
    std::string state(int32_t layer = 0) const { return std::string(anim.currentState(layer).name); }
};

// A play made in a tick is taken up by the animator's update later in the same frame, between tick
// and late tick. That update jumps to the state at time 0 and does not advance it, so the clip's
// frames are counted from the following one.
TEST_F(AnimatorTest, PlayShowsFromTheNextUpdateAndExitTimeReturnsToIdle) {
    frames(1);
    EXPECT_EQ(state(), "Idle");
    probe.onTick = [](Animator& a) { a.play("Fire"); };
    frames(1);
    EXPECT_EQ(probe.tickState, "Idle") << "a play in a tick must wait for the animator's update";
    EXPECT_EQ(probe.lateState, "Fire");
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.0f);

    // 0.3 s clip: 14 frames in it is still firing, the 15th reaches its end.
    frames(14);
    EXPECT_EQ(state(), "Fire");
    // 14 × 0.02 = 0.28 s of a 0.3 s clip, about 0.933; one more frame makes 0.30 s and meets the
    // exit time.
    EXPECT_NEAR(anim.currentState().normalizedTime, 14 * kFrame / 0.3f, 1e-4f);
    frames(1);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateCarriesOnUnlessATimeIsGiven) {
    anim.play("Fire");
    frames(6);  // one frame to jump, five to advance
    float t = anim.currentState().normalizedTime;
    // Five advancing frames give 0.1 s of 0.3 s, about 0.333. The bound also makes sure that a
    // restart by the next play would show up as a smaller time.
    ASSERT_GT(t, 0.3f);
    anim.play("Fire");
    frames(1);
    EXPECT_GT(anim.currentState().normalizedTime, t);
    // An explicit time forces the jump even into the current state, and the jump frame again adds
    // no playback, hence exactly 0.
    anim.play("Fire", 0, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.0f);
}

// A trigger is not cleared at the end of an update. It stays set until a transition that names it
// fires, or until resetTrigger withdraws it.
TEST_F(AnimatorTest, TriggerWaitsUntilATransitionConsumesIt) {
    anim.setTrigger("Shoot");
    frames(5);
    EXPECT_EQ(state(), "Idle") << "not aiming: nothing takes the trigger yet";

    anim.setBool("isAiming", true);
    frames(1);
    EXPECT_EQ(state(), "Aim Fire");

    // Back to Idle on exit time; the trigger was used up, so it stays there.
    frames(15);
    EXPECT_EQ(state(), "Idle");
    // "isAiming" is still true here, so a trigger left set would send the layer straight back into
    // "Aim Fire" from "Idle". The 15 frames cover the 10 that clip needs and leave five in "Idle"
    // to show this.
    frames(5);
    EXPECT_EQ(state(), "Idle");

    anim.setTrigger("Shoot");
    // Set and reset fall between two updates, so no transition gets to see the trigger although
    // "isAiming" is true.
    anim.resetTrigger("Shoot");
    frames(2);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, StatesAreFoundByTagAndLayersByName) {
    anim.setFloat("Run", 0.2f);
    frames(1);
    auto info = anim.currentState(0);
    EXPECT_TRUE(info.isTag("Run"));
    EXPECT_TRUE(info.isName("Run"));
    EXPECT_FALSE(info.isName("Idle"));

    int32_t weapons = anim.layerIndex("Weapons");
    ASSERT_EQ(weapons, 1);
    EXPECT_FALSE(anim.currentState(weapons).isTag("Reload"));
    // A layer of -1 searches by state name across layers. The jump changes just the layer that
    // owns the state, so layer 0 keeps "Run".
    anim.play("Pump", -1);  // any layer: found on "Weapons"
    frames(1);
    EXPECT_TRUE(anim.currentState(weapons).isTag("Reload"));
    EXPECT_TRUE(anim.currentState(0).isTag("Run")) << "other layers are untouched";

    anim.setFloat("Run", 0.0f);
    frames(1);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, DeactivationResetsStatesAndParameters) {
    anim.setInteger("Walk_Style", 3);
    anim.setBool("IsDead", true);
    anim.play("Pump", 1);
    frames(3);
    // "IsDead" stays true, so the any-state condition holds in every later update too. Re-entering
    // "Die" each time would pin its time at 0, which the check on normalizedTime would catch.
    ASSERT_EQ(state(), "Die");
    frames(2);
    EXPECT_EQ(state(), "Die") << "the any-state transition must not restart the state it is in";
    EXPECT_GT(anim.currentState().normalizedTime, 0.0f);

    // The reset happens inside setActive: the reads below come without a frame in between.
    // Parameters go back to the controller's defaults, so "Walk_Style" returns to 1 and not to 0.
    obj.setActive(false);
    EXPECT_FALSE(anim.getBool("IsDead"));
    EXPECT_EQ(anim.getInteger("Walk_Style"), 1);
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(state(1), "Ready");

    obj.setActive(true);
    frames(3);
    EXPECT_EQ(state(), "Idle") << "a reused zombie must not come back dead";

    // Disabling only the animator resets it too.
    anim.setBool("IsDead", true);
    // One frame is enough for the any-state transition to enter "Die", so that the reset has
    // something to undo.
    frames(1);
    anim.setEnabled(false);
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(anim.getBool("IsDead"));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesEverything) {
    anim.play("Fire");
    frames(3);
    float t = anim.currentState().normalizedTime;
    eng.clock().timeScale = 0;
    // A request made while time stands still is kept, not dropped: the state is "Fire" through the
    // 20 frozen frames and changes in the first frame after time runs again.
    anim.play("Run");
    frames(20);
    EXPECT_EQ(state(), "Fire");
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, t);
    eng.clock().timeScale = 1;
    // Exactly one frame, because the "Run" parameter is still 0 and the condition for going back
    // to "Idle" already holds. The state is read in the update that makes the jump.
    frames(1);
    EXPECT_EQ(state(), "Run");
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
    // Seven frames at double speed make 0.28 s, still short of the 0.3 s clip, and the eighth
    // passes its end. The extra frame is the one that takes the jump.
    anim.speed = 2.0f;
    anim.play("Fire");
    frames(1 + 8);  // 8 × 0.02 × 2 = 0.32 s > 0.3 s
    EXPECT_EQ(state(), "Idle");
}

// Each row binds one condition to one parameter, lets a frame pass on a value that must not fire,
// then sets the row's value and looks at the state after one more frame. Greater and Less are
// strict: a value equal to the threshold does not fire.
TEST(AnimatorConditions, EachModeAgainstItsParameterType) {
    enum Kind { Float, Int, Bool };
    struct Case {
        const char* name;
        Kind kind;
        AnimatorCondition::Mode mode;
        float threshold, value;
        bool fires;
    };
    const Case cases[] = {
        {"float above", Float, AnimatorCondition::Greater, 5, 5.5f, true},
        {"float at is not above", Float, AnimatorCondition::Greater, 5, 5, false},
        {"float below", Float, AnimatorCondition::Less, 5, 4.9f, true},
        {"float at is not below", Float, AnimatorCondition::Less, 5, 5, false},
        {"int equal", Int, AnimatorCondition::Equals, 2, 2, true},
        {"int unequal", Int, AnimatorCondition::Equals, 2, 3, false},
        {"int not equal", Int, AnimatorCondition::NotEqual, 2, 3, true},
        {"int greater", Int, AnimatorCondition::Greater, 2, 3, true},
        {"int less", Int, AnimatorCondition::Less, 2, 2, false},
        {"bool if", Bool, AnimatorCondition::If, 0, 1, true},
        {"bool if, clear", Bool, AnimatorCondition::If, 0, 0, false},
        {"bool if not", Bool, AnimatorCondition::IfNot, 0, 0, true},
        {"bool if not, set", Bool, AnimatorCondition::IfNot, 0, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Engine eng;
        auto c = std::make_shared<AnimatorController>("Test");
        // A default that does not fire, so only the value set below can.
        float still = k.mode == AnimatorCondition::Less ? 100.0f : k.mode == AnimatorCondition::NotEqual ? k.threshold : -100.0f;
        // For Less the resting value is 100, for NotEqual the threshold itself, here 2, and for
        // Greater and Equals -100. A bool rests at true for IfNot and at false for If.
        if (k.kind == Float) c->addFloat("p", still);
        if (k.kind == Int) c->addInt("p", static_cast<int32_t>(still));
        if (k.kind == Bool) c->addBool("p", k.mode == AnimatorCondition::IfNot);
        auto& l = c->addLayer("Base");
        // Neither state has an exit time and nothing leads back from "B", so being in "B" after
        // the second frame can have come from the condition alone.
        l.addState("A", 1.0f, true);
        l.addState("B", 1.0f, true);
        l.addTransition("A", "B").when("p", k.mode, k.threshold);
        auto& a = engine::world().create("x").add<Animator>(c);
        eng.frame(kFrame);
        ASSERT_TRUE(a.currentState().isName("A"));
        if (k.kind == Float) a.setFloat("p", k.value);
        if (k.kind == Int) a.setInteger("p", static_cast<int32_t>(k.value));
        if (k.kind == Bool) a.setBool("p", k.value != 0);
        eng.frame(kFrame);
        EXPECT_EQ(a.currentState().isName("B"), k.fires);
    }
}

TEST(AnimatorExitTime, BelowOneOnALoopComesRoundEachLoop) {
    engine::Engine eng;
    auto c = std::make_shared<AnimatorController>("Idle fidget");
    c->addBool("bored");
    auto& l = c->addLayer("Base");
    l.addState("Idle", 1.0f, true);
    l.addState("Fidget", 0.5f);
    // The exit time and the condition have to be met in the same update. On a looping state with
    // an exit time below 1 the moment repeats at 0.5, 1.5, 2.5 and so on, and in between the
    // condition is not enough.
    l.addTransition("Idle", "Fidget").exitAt(0.5f).when("bored", AnimatorCondition::If);
    auto& a = engine::world().create("x").add<Animator>(c);
    eng.runFor(0.6f, kFrame);  // past 0.5 of the first loop
    a.setBool("bored", true);
    eng.runFor(0.8f, kFrame);  // up to 1.4: the crossing at 0.5 was missed
    EXPECT_TRUE(a.currentState().isName("Idle"));
    // 1.4 s plus 0.12 s is 1.52 s, just past the second crossing at 1.5 with "bored" now set.
    eng.runFor(0.12f, kFrame);  // crosses 1.5
    EXPECT_TRUE(a.currentState().isName("Fidget"));
}

TEST(AnimatorMistakes, UnknownNamesLogOncePerControllerAndChangeNothing) {
    engine::Engine eng;
    engine::LogCapture logs;
    auto c = weaponController();
    auto& a = engine::world().create("Zombie 1").add<Animator>(c);
    auto& b = engine::world().create("Zombie 2").add<Animator>(c);
    // Four bad calls from two animators give one line, which names the first animator. The
    // bookkeeping belongs to the shared controller, so a crowd using it does not flood the log.
    for (Animator* x : {&a, &b}) {
        x->setFloat("DistanceToPlayr", 3.0f);
        x->setFloat("DistanceToPlayr", 3.0f);
    }
    EXPECT_EQ(logs.count("Animator on 'Zombie 1': no float parameter \"DistanceToPlayr\" in controller 'Weapon'; ignored"), 1);
    // The total has to be read here, since the calls further down add lines of their own.
    EXPECT_EQ(logs.lines().size(), 1u);

    EXPECT_FLOAT_EQ(a.getFloat("isAiming"), 0.0f) << "wrong type reads as 0";
    EXPECT_FALSE(a.getBool("nothing"));
    a.play("Nope");
    // The state exists but the layer does not, as there are just layers 0 and 1. Reading layer 7
    // is also allowed and gives an info that does not match the name.
    a.play("Idle", 7);
    EXPECT_FALSE(a.currentState(7).isName("Idle"));
    EXPECT_EQ(a.layerIndex("Arms"), -1);
    eng.run(2, kFrame);
    EXPECT_TRUE(a.currentState().isName("Idle"));
    EXPECT_TRUE(logs.contains("no state \"Nope\""));
    EXPECT_TRUE(logs.contains("no layer \"7\""));

    auto& bare = engine::world().create("Bare").add<Animator>();
    bare.setBool("IsDead", true);
    bare.play("Idle");
    EXPECT_FALSE(bare.currentState().isName("Idle"));
    EXPECT_TRUE(logs.contains("Animator on 'Bare' has no controller"));
    // An animator without a controller still goes through a frame, which has to cope with there
    // being no layers to advance.
    eng.frame(kFrame);
}

TEST_F(AnimatorTest, PlayAtATimeThatIsNotANumberStartsFromTheBeginning) {
    // A NaN time would never reach an exit time: "Fire" would hold for ever.
    engine::LogCapture logs;
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        // Each pass starts from "Idle": the bad time is replaced by 0, one frame makes the jump,
        // and 15 more play the 0.3 s out, which brings the layer back for the next value.
        anim.play("Fire", 0, bad);
        frames(1);
        EXPECT_EQ(state(), "Fire") << bad;
        EXPECT_NEAR(anim.currentState().normalizedTime, 0.0f, 1e-6f) << bad;
        frames(15);
        EXPECT_EQ(state(), "Idle") << "the clip runs out as usual after " << bad;
    }
    EXPECT_TRUE(logs.contains("\"Fire\""));
}

TEST(AnimatorMistakes, BrokenTransitionsLogWhenBoundAndNeverFire) {
    engine::Engine eng;
    engine::LogCapture logs;
    auto c = std::make_shared<AnimatorController>("Broken");
    auto& l = c->addLayer("Base");
    l.addState("A", 0.1f);
    l.addTransition("A", "Missing").exitAt(1.0f);
    l.addTransition("A", "A").when("ghost", AnimatorCondition::If);
    l.addTransition("Nowhere", "A");
    auto& a = engine::world().create("x").add<Animator>(c);
    // 20 frames are about 0.4 s, four times the length of "A", so the exit time of the first
    // transition is well past and the missing target alone keeps it from firing.
    eng.run(20, kFrame);
    EXPECT_TRUE(a.currentState().isName("A"));
    EXPECT_TRUE(logs.contains("unknown state \"Missing\""));
    EXPECT_TRUE(logs.contains("unknown parameter \"ghost\""));
    EXPECT_TRUE(logs.contains("no state \"Nowhere\""));
}

TEST(AnimatorMistakes, AControllerGrownAfterBindingIsPickedUpWithALogLine) {
    // Content that adds to a shared controller once animators use it must not
    // make them read or write past their own parameter and layer lists.
    engine::Engine eng;
    engine::LogCapture logs;
    auto c = std::make_shared<AnimatorController>("Zombie");
    c->addFloat("DistanceToPlayer", 10);
    c->addLayer("Base Layer").addState("Walk", 1.1f, true);
    auto& obj = engine::world().create("Zombie");
    auto& a = obj.add<Animator>(c);
    eng.run(2, kFrame);

    c->addBool("IsDead");
    auto& upper = c->addLayer("Upper");
    upper.addState("Idle", 1.0f, true);
    upper.addState("Die", 2.0f);
    upper.addAnyStateTransition("Die").when("IsDead", AnimatorCondition::If);
    // Called before any further update, so the animator has to notice the grown controller in the
    // setter itself and not just when it next advances.
    a.setBool("IsDead", true);
    eng.run(2, kFrame);
    EXPECT_TRUE(a.getBool("IsDead"));
    EXPECT_TRUE(a.currentState(1).isName("Die"));
    obj.setActive(false);  // resets every parameter, the new ones included
    obj.setActive(true);
    EXPECT_FALSE(a.getBool("IsDead"));
    EXPECT_TRUE(a.currentState(1).isName("Idle"));
    EXPECT_FLOAT_EQ(a.getFloat("DistanceToPlayer"), 10);
    // A parameter, a layer, two states and a transition were added, yet the change is reported
    // once.
    EXPECT_EQ(logs.count("AnimatorController 'Zombie' changed after an animator bound it; its additions are picked up"),
              1);
}

TEST(AnimationService, OnlyEnabledAnimatorsAreUpdated) {
    engine::Engine eng;
    auto c = weaponController();
    std::vector<engine::GameObject*> zombies;
    for (int i = 0; i < 30; ++i) {
        auto& o = engine::world().create("Zombie");
        o.add<Animator>(c);
        zombies.push_back(&o);
    }
    auto& sys = engine::AnimationSystem::get();
    EXPECT_EQ(sys.animatorCount(), 30u);
    for (int i = 0; i < 10; ++i) zombies[static_cast<size_t>(i)]->setActive(false);
    // Taken from outside the ten deactivated above, so the counts do not overlap: 30 - 10 - 1 =
    // 19. The destruction is carried out at the end of the frame, which is why a frame runs before
    // the count, and this pointer must not be used afterwards.
    engine::destroy(*zombies[29]);
    eng.frame(kFrame);
    EXPECT_EQ(sys.animatorCount(), 19u);
    zombies[0]->setActive(true);
    // Activation registers the animator at once, without waiting for a frame.
    EXPECT_EQ(sys.animatorCount(), 20u);
    eng.frame(kFrame);
}

}  // namespace
