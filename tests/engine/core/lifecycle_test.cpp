/*
 * Drives real Engine instances frame by frame and checks callback order, activation, cloning,
 * handles, timed destruction, lookups and messages. The tests of callback order attach Probe
 * behaviours, which append "tag.callback" strings to the vector behind g_record; the Recording
 * fixture owns that vector and connects it for the length of one test. Many tests clear the record
 * after set-up so that the comparison covers only the step in question. An Engine has to be built
 * before objects are made, because engine::world() and engine::time() reach the current engine.
 * Destruction is requested first and carried out when a frame ends, so those tests run a frame
 * before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Points at the running fixture's vector without owning it, and is null outside Recording tests.
std::vector<std::string>* g_record = nullptr;

// Writes every callback it receives, so tests can read the order.
struct Probe : engine::Behaviour {
    std::string tag;
    // The default tag serves tests with a single probe. Where several probes share the record,
    // each needs its own tag to be told apart.
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void note(const char* what) {
        // Without a connected vector the callback is dropped. Test bodies hold their Engine as a
        // local, so it is gone before TearDown clears the pointer, and callbacks made during its
        // destruction still find the vector alive.
        if (g_record) g_record->push_back(tag + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void tick() override { note("tick"); }
    void lateTick() override { note("late"); }
    void physicsTick() override { note("physics"); }
    void onDestroy() override { note("destroy"); }
};

// The vector is a member, so each test starts with an empty record.
struct Recording : ::testing::Test {
    std::vector<std::string> rec;
    void SetUp() override { g_record = &rec; }
    void TearDown() override { g_record = nullptr; }
};

using Lifecycle = Recording;

TEST_F(Lifecycle, ObjectCreatedActiveIsCreatedAndEnabledInsideTheCall) {
    Engine eng;
    auto& o = engine::world().create("a");
    o.add<Probe>();
    // No frame has run, so both callbacks must have come from within add() itself. Start is absent
    // because it waits for a frame.
    EXPECT_EQ(rec, (std::vector<std::string>{"p.create", "p.enable"}));
}

TEST_F(Lifecycle, FrameOrderIsPhysicsStartTickSequenceLateEndOfFrame) {
    Engine eng;
    struct Seq : Probe {
        void onStart() override {
            // Overriding onStart hides the probe's own note, so it is called explicitly to keep
            // "p.start" in the record.
            Probe::onStart();
            start("s", run());
        }
        engine::Sequence run() {
            for (;;) {
                // Waiting for the next frame comes first in the loop, so frame 1 records nothing
                // from the sequence. In frame 2 it resumes between tick and late tick, then notes
                // the end of that same frame.
                co_await nextFrame();
                note("resume");
                co_await endOfFrame();
                note("endOfFrame");
            }
        }
    };
    engine::world().create("a").add<Seq>();
    // Drops the create and enable that add() has just recorded, leaving only what the two frames
    // do.
    rec.clear();
    eng.frame(0.02f);
    eng.frame(0.02f);
    // A behaviour's first fixed step comes in the frame after its start.
    EXPECT_EQ(rec, (std::vector<std::string>{"p.start", "p.tick", "p.late",                              // frame 1
                                             "p.physics", "p.tick", "p.resume", "p.late", "p.endOfFrame"}))
        << ::testing::PrintToString(rec);
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstTickAndOnlyForActiveObjects) {
    Engine eng;
    auto& shown = engine::world().create("shown");
    shown.add<Probe>("shown");
    auto& hidden = engine::world().create("hidden");
    // The object must be inactive before the probe is added; otherwise add() would create and
    // enable it on the spot.
    hidden.setActive(false);
    hidden.add<Probe>("hidden");
    eng.frame(0.01f);
    eng.frame(0.01f);
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "shown.start"), 1);
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "hidden.create"), 0);
    EXPECT_EQ(std::count(rec.begin(), rec.end(), "hidden.start"), 0);
    rec.clear();
    hidden.setActive(true);
    eng.frame(0.01f);
    // Create and enable come from setActive, and start follows in the next frame ahead of all
    // ticks, including that of the object already running. The tick and late passes then keep
    // "shown" before "hidden".
    EXPECT_EQ(rec, (std::vector<std::string>{"hidden.create", "hidden.enable", "hidden.start",
                                             "shown.tick", "hidden.tick", "shown.late", "hidden.late"}))
        << ::testing::PrintToString(rec);
}

TEST_F(Lifecycle, DeactivationReachesChildrenAndReactivationDoesNotCreateAgain) {
    Engine eng;
    auto& parent = engine::world().create("parent");
    auto& child = engine::world().create("child", &parent.transform());
    child.add<Probe>("child");
    rec.clear();
    parent.setActive(false);
    // The child's own flag is untouched. Only its effective state follows the parent, which is how
    // it knows to come back when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(rec, (std::vector<std::string>{"child.disable", "child.enable"}));
}

TEST_F(Lifecycle, DisabledBehaviourDoesNotTickButKeepsItsObjectAlive) {
    Engine eng;
    auto& p = engine::world().create("a").add<Probe>();
    eng.frame(0.01f);
    rec.clear();
    p.setEnabled(false);
    eng.frame(0.01f);
    // The disabled probe gets no tick or late tick in the frame, and the lack of a destroy entry
    // shows that it still exists.
    EXPECT_EQ(rec, (std::vector<std::string>{"p.disable"}));
}

TEST_F(Lifecycle, CloneBuildsTheWholeTreeBeforeAnyCallback) {
    Engine eng;
    struct ReadsChild : Probe {
        using Probe::Probe;
        bool sawChild = false;
        void onCreate() override {
            // Looks for the child from inside the root's own create callback. That succeeds only
            // if clone() holds callbacks back until the template function has returned, unlike
            // add() on an active object, which calls them at once.
            sawChild = transform().find("Child") != nullptr;
            Probe::onCreate();
        }
    };
    engine::world().addTemplate("Thing", [](GameObject& root) {
        root.add<ReadsChild>("root");
        engine::world().create("Child", &root.transform()).add<Probe>("child");
    });
    GameObject* o = engine::world().clone("Thing", {1, 2, 3});
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->get<ReadsChild>()->sawChild);
    EXPECT_EQ(o->transform().position(), (engine::Vec3{1, 2, 3}));
    // Callbacks run object by object, parent first, with create and enable paired for one object
    // before the next is touched.
    EXPECT_EQ(rec, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable"}));
    engine::LogCapture log;
    // An unknown template gives null, so callers have to check the result; the log names what was
    // asked for.
    EXPECT_EQ(engine::world().clone("Nope"), nullptr);
    EXPECT_TRUE(log.contains("Nope"));
}

TEST_F(Lifecycle, EachTemplateCountsItsClonesAndARefusedCloneCountsNowhere) {
    Engine eng;
    engine::world().addTemplate("Spark", [](GameObject&) {});
    // The builder clones another template under its own root, so three shells also make three
    // sparks.
    engine::world().addTemplate("Shell", [](GameObject& root) { engine::world().clone("Spark", {}, {}, &root.transform()); });
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) engine::world().clone("Shell");
    EXPECT_EQ(engine::world().clone("Nope"), nullptr);
    EXPECT_EQ(engine::world().cloneCount("Shell"), 3);
    EXPECT_EQ(engine::world().cloneCount("Spark"), 3) << "a clone made while building another counts too";
    EXPECT_EQ(engine::world().cloneCount("Nope"), 0);
    // The sparks are asked to go twice, once directly and once through their parent shell. Nothing
    // is removed until the frame below ends.
    for (GameObject* o : engine::world().allObjects()) engine::world().destroy(*o);
    eng.frame(0.01f);
    EXPECT_EQ(engine::world().cloneCount("Shell"), 3) << "clones made, not clones alive";
}

TEST_F(Lifecycle, AnObjectMadeAfterOthersWereFreedHasOnlyItsOwnNameAndComponents) {
    Engine eng;
    struct Other : engine::Behaviour {};
    // This template has the longer name and one component more than the second, so anything left
    // over from a freed object would show in the name, the component count or the lookup.
    engine::world().addTemplate("A long name for the first template", [](GameObject& root) {
        root.add<Probe>("first");
        root.add<Other>();
    });
    engine::world().addTemplate("Second", [](GameObject& root) { root.add<Probe>("second"); });
    for (int i = 0; i < 3; ++i) engine::destroy(*engine::world().clone("A long name for the first template"));
    // The frame carries out the three destructions, so the objects made next come after the old
    // ones have been freed.
    eng.frame(0.01f);
    rec.clear();
    GameObject* cloned = engine::world().clone("Second");
    GameObject& made = engine::world().create("made");
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->name, "Second");
    EXPECT_EQ(cloned->components().size(), 2u) << "its transform and its probe";
    EXPECT_EQ(cloned->get<Other>(), nullptr);
    EXPECT_EQ(made.name, "made");
    // An object from create() with nothing added holds just its transform.
    EXPECT_EQ(made.components().size(), 1u);
    EXPECT_EQ(rec, (std::vector<std::string>{"second.create", "second.enable"}));
}

TEST_F(Lifecycle, TickNotOverriddenCostsNothingAfterTheFirstFrame) {
    Engine eng;
    // Overrides no callback, so there is nothing to call on it each frame.
    struct Idle : engine::Behaviour {};
    for (int i = 0; i < 10; ++i) engine::world().create("idle").add<Idle>();
    eng.frame(0.01f);
    // The ten objects still exist, but none of their behaviours is left in the count after one
    // frame.
    EXPECT_EQ(engine::world().behaviourCount(), 0u);
}

TEST(Handles, ReadNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Engine eng;
    auto& o = engine::world().create("a");
    engine::Ref<GameObject> ref(o);
    // A handle to a component goes null together with the one to its object.
    engine::Ref<engine::Transform> tref(o.transform());
    engine::destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    eng.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // the slot is reused, but the old handle stays dead
    auto& b = engine::world().create("b");
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::Ref<GameObject>(b).get(), &b);
}

TEST(Handles, AHandleFromAnotherEngineReadsNull) {
    // Declared outside the block so that they outlive the engine whose objects they point to.
    engine::Ref<GameObject> fromFinished;
    engine::Ref<engine::Transform> transformFromFinished;
    {
        Engine first;
        auto& o = engine::world().create("kept");
        fromFinished = o;
        transformFromFinished = o.transform();
    }
    Engine second;
    auto& fresh = engine::world().create("fresh");  // takes the same slots as "kept" did
    EXPECT_FALSE(fromFinished);
    EXPECT_EQ(fromFinished.get(), nullptr);
    EXPECT_FALSE(transformFromFinished);
    EXPECT_EQ(engine::Ref<GameObject>(fresh).get(), &fresh);

    // An engine inside another: each reads only its own objects.
    engine::Ref<GameObject> outer(fresh);
    {
        Engine inner;
        auto& o = engine::world().create("inner");
        // The object behind this handle is still alive in the outer engine. It reads null because
        // another engine is current, and works again once the inner one is gone.
        EXPECT_FALSE(outer);
        EXPECT_EQ(engine::Ref<GameObject>(o).get(), &o);
    }
    EXPECT_EQ(outer.get(), &fresh);
}

TEST(Handles, DelayedDestructionCountsGameTime) {
    Engine eng;
    auto& o = engine::world().create("a");
    engine::Ref<GameObject> ref(o);
    engine::destroy(o, 1.0f);
    // 40 frames make 0.8 s of game time, short of the 1.0 s delay.
    eng.run(40, 0.02f);
    EXPECT_TRUE(ref);
    engine::time().timeScale = 0;
    // With the time scale at zero these 100 frames add no game time. The final 11 add 0.22 s,
    // reaching 1.02 s and passing the delay.
    eng.run(100, 0.02f);
    EXPECT_TRUE(ref);
    engine::time().timeScale = 1;
    eng.run(11, 0.02f);
    EXPECT_FALSE(ref);
}

TEST(Handles, TimedDestructionsGoInTimeOrderAndTheEarliestRequestWins) {
    Engine eng;
    // Asked for out of order, and one object asked twice: its earlier time holds.
    const float delays[] = {0.5f, 0.1f, 0.3f, 0.2f};
    std::vector<engine::Ref<GameObject>> refs;
    for (float d : delays) {
        auto& o = engine::world().create("debris");
        refs.emplace_back(o);
        engine::destroy(o, d);
    }
    // With the two repeat requests the four objects are due at 0.25, 0.1, 0.3 and 0.2 s, in the
    // order of the refs vector.
    engine::destroy(*refs[0], 0.25f);  // earlier than its 0.5 s
    engine::destroy(*refs[1], 0.4f);   // later than its 0.1 s: ignored
    // Reads the handles in the order of the delays array, so a false at position 1 means the
    // object given 0.1 s is gone.
    auto alive = [&] {
        std::vector<bool> out;
        for (auto& r : refs) out.push_back(bool(r));
        return out;
    };
    eng.run(6, 0.02f);  // 0.12 s
    EXPECT_EQ(alive(), (std::vector<bool>{true, false, true, true}));
    eng.run(5, 0.02f);  // 0.22 s
    EXPECT_EQ(alive(), (std::vector<bool>{true, false, true, false}));
    eng.run(2, 0.02f);  // 0.26 s
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, true, false}));
    eng.run(3, 0.02f);  // 0.32 s
    // The order of removal is positions 1, 3, 0, 2, which follows the due times and not the order
    // of the requests.
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(Lifecycle, DestroyingAParentDisablesAndDestroysItsChildren) {
    Engine eng;
    auto& parent = engine::world().create("parent");
    parent.add<Probe>("parent");
    engine::world().create("child", &parent.transform()).add<Probe>("child");
    eng.frame(0.01f);
    rec.clear();
    // Requested between frames, so both objects still take part in the whole next frame. Only then
    // is the full tree disabled, and after that destroyed, parent before child in both passes.
    engine::destroy(parent);
    eng.frame(0.01f);
    EXPECT_EQ(rec, (std::vector<std::string>{"parent.physics", "child.physics", "parent.tick", "child.tick",
                                             "parent.late", "child.late",
                                             "parent.disable", "child.disable", "parent.destroy", "child.destroy"}))
        << ::testing::PrintToString(rec);
    // Only the parent was named in the request, so an empty world shows that the child went with
    // it.
    EXPECT_EQ(engine::world().allObjects().size(), 0u);
}

TEST(Finding, ByTypeTagAndNameSkipInactiveObjects) {
    Engine eng;
    struct Marker : engine::Behaviour {};
    auto& a = engine::world().create("Player");
    a.tag = "Player";
    a.add<Marker>();
    // Name, tag and component all match from here on; being inactive is the only thing that keeps
    // the object out of the lookups.
    a.setActive(false);
    EXPECT_EQ(engine::world().findWithTag("Player"), nullptr);
    EXPECT_EQ(engine::world().find("Player"), nullptr);
    EXPECT_EQ(engine::world().findFirst<Marker>(), nullptr);
    // Passing true includes inactive objects, which proves the component is there to be found.
    EXPECT_NE(engine::world().findFirst<Marker>(true), nullptr);
    a.setActive(true);
    EXPECT_EQ(engine::world().findWithTag("Player"), &a);
    EXPECT_EQ(engine::world().find("Player"), &a);
    EXPECT_EQ(engine::world().findFirst<Marker>(), a.get<Marker>());
}

// A caller keeps one buffer across frames and gathers several tags into it in turn:
// what is already there stays, in order, and hidden objects are left out.
TEST(Finding, AllWithTagAppendsTheActiveOnesToAKeptBuffer) {
    Engine eng;
    auto& z1 = engine::world().create("z1");
    z1.tag = "Zombie";
    auto& hidden = engine::world().create("z2");
    hidden.tag = "Zombie";
    hidden.setActive(false);
    auto& boss = engine::world().create("boss");
    // The tag begins with "Zombie" but is a different one, so the last check also shows that tags
    // are matched whole and not by prefix.
    boss.tag = "ZombieBoss";
    std::vector<engine::GameObject*> out;
    engine::world().appendAllWithTag("Zombie", out);
    engine::world().appendAllWithTag("ZombieBoss", out);
    EXPECT_EQ(out, (std::vector<engine::GameObject*>{&z1, &boss}));
    EXPECT_EQ(engine::world().findAllWithTag("Zombie"), std::vector<engine::GameObject*>{&z1});
}

TEST(Messages, ReachEveryComponentThatAnswersAndReportTheRest) {
    Engine eng;
    struct Listener : engine::Behaviour {
        std::string got;
        bool onMessage(std::string_view m, const std::string* v) override {
            // Returning false tells the world that this component did not answer. If none does,
            // sendMessage returns false.
            if (m != "Reward") return false;
            // A message may be sent without a value; the pointer is then null and is read as an
            // empty string.
            got = v ? *v : "";
            return true;
        }
    };
    auto& o = engine::world().create("KXADManager");
    auto& l = o.add<Listener>();
    std::string value = "ok";
    EXPECT_TRUE(engine::world().sendMessage("KXADManager", "Reward", &value));
    EXPECT_EQ(l.got, "ok");
    engine::LogCapture log;
    EXPECT_FALSE(engine::world().sendMessage("KXADManager", "Other"));
    EXPECT_FALSE(engine::world().sendMessage("Nobody", "Reward"));
    // One line for a message the object did not answer and one for an object that does not exist.
    // The capture begins after the successful send.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Lifecycle, AnObjectOrComponentDestroyedBeforeItsStartNeverStarts) {
    // A duplicate singleton removes itself while it is created; in a scene
    // load its destruction waits for the end of the next frame, and its start
    // must not run in between.
    Engine eng;
    struct SelfRemover : Probe {
        using Probe::Probe;
        // Chooses between removing the object and removing only this component. It is read in
        // onCreate, so a change has to be made before that callback runs.
        bool wholeObject = true;
        void onCreate() override {
            Probe::onCreate();
            if (wholeObject) engine::destroy(gameObject());
            else engine::destroy(*this);
        }
    };
    engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) {
        auto& parent = w.create("parent");
        parent.add<SelfRemover>("object");
        // A plain probe that never asks to be removed. It must miss its start only because its
        // parent is going.
        w.create("child", &parent.transform()).add<Probe>("child");
        auto& own = w.create("own").add<SelfRemover>("component");
        own.wholeObject = false;
        w.create("other").add<Probe>("other");
    });
    engine::world().load(1);
    eng.run(3, 0.02f);
    // The destroy count matters as much as the missing start: each one must be removed exactly
    // once, not merely left idle.
    for (const char* who : {"object", "child", "component"}) {
        EXPECT_EQ(std::count(rec.begin(), rec.end(), std::string(who) + ".start"), 0) << who;
        EXPECT_EQ(std::count(rec.begin(), rec.end(), std::string(who) + ".destroy"), 1) << who;
    }
    // The untouched probe shows that starts did run in these frames, so the zeros above mean
    // something.
    EXPECT_EQ(std::count(rec.begin(), rec.end(), std::string("other.start")), 1);
}

}  // namespace
