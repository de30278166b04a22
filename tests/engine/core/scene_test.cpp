/*
 * Drives an engine by hand, one frame call at a time, to pin down when scene loads, unloads and
 * start callbacks take effect, then checks the preference store, the random numbers and the named
 * fields. The scene tests construct an Engine first and work through engine::world(): they
 * register builder functions under an index, ask for a load, and run a frame that carries it out.
 * Results show in scene names, object lookups and counters at file scope. Those counters outlive a
 * test, so a test that checks one zeroes it or notes its value first.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"

namespace {

using engine::Engine;

int g_startsSeenByBuilder = 0;
int g_starts = 0;

struct Starter : engine::Behaviour {
    void onStart() override { ++g_starts; }
};

// Registers one builder under two indexes, so a load of either adds three objects and, a frame
// later, three starts. The indexes leave gaps on purpose of the checks: 0 and 4 exist, 9 does not.
void addTwoScenes() {
    auto build = [](engine::World& w, engine::Scene&) {
        g_startsSeenByBuilder = g_starts;
        for (int i = 0; i < 3; ++i) w.create("obj").add<Starter>();
    };
    engine::world().addScene(0, "Boot", build);
    engine::world().addScene(4, "GameScene", build);
}

// Two frames are needed: the first ends with the scene swapped in and its objects built, the
// second runs their onStart, taking g_starts from 0 to 3.
TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrameWithEveryObjectBuiltBeforeAnyStart) {
    Engine eng;
    g_starts = 0;
    addTwoScenes();
    // One object is marked to survive and one is not, so a load that destroyed everything or
    // nothing would fail here.
    auto& keeper = engine::world().create("keeper");
    engine::world().keepAcrossLoads(keeper);
    auto& old = engine::world().create("old");
    // The Ref tests false once its object is destroyed; the plain reference must not be used after
    // the frame below.
    engine::Ref<engine::GameObject> oldRef(old);
    int loadedEvents = 0;
    engine::world().onSceneLoaded([&](engine::Scene& s, engine::LoadMode) {
        ++loadedEvents;
        EXPECT_EQ(s.name(), "GameScene");
        // Runs inside the load, after the builder and before the first start, a moment the checks
        // after the frame cannot see.
        EXPECT_EQ(g_starts, 0);
    });
    ASSERT_TRUE(engine::world().load(4));
    // A true result from load means only that the request was accepted; the scene the engine began
    // with is still active.
    EXPECT_EQ(engine::world().activeScene().name(), "Untitled");
    eng.frame(0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
    EXPECT_EQ(engine::world().activeScene().buildIndex(), 4);
    EXPECT_FALSE(oldRef);
    EXPECT_NE(engine::world().find("keeper"), nullptr);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(g_starts, 0);
    eng.frame(0.02f);
    EXPECT_EQ(g_starts, 3);
}

TEST(Scenes, ASceneReportsItselfLoadedOnlyOnceItsObjectsAreCreated) {
    Engine eng;
    // Begins as true so that the test also fails if onCreate never runs. It is static because a
    // local struct cannot use the function's ordinary local variables.
    static bool seenWhileCreating = true;
    struct Asker : engine::Behaviour {
        void onCreate() override { seenWhileCreating = engine::world().activeScene().isLoaded(); }
    };
    engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene& s) {
        EXPECT_FALSE(s.isLoaded());
        w.create("asker").add<Asker>();
    });
    bool seenByHandler = false;
    engine::world().onSceneLoaded([&](engine::Scene& s, engine::LoadMode) { seenByHandler = s.isLoaded(); });
    engine::world().load(1);
    eng.frame(0.02f);
    EXPECT_FALSE(seenWhileCreating);
    EXPECT_TRUE(seenByHandler);
    EXPECT_TRUE(engine::world().activeScene().isLoaded());
}

// The seeker is added before the player exists and before its tag is set, so it can find the
// player only if onCreate waits until the builder is done.
TEST(Scenes, ObjectsFindLaterObjectsOfTheirSceneWhileBeingCreated) {
    Engine eng;
    struct Seeker : engine::Behaviour {
        bool found = false;
        void onCreate() override { found = engine::world().findWithTag("Player") != nullptr; }
    };
    engine::world().addScene(3, "Level", [](engine::World& w, engine::Scene&) {
        w.create("seeker").add<Seeker>();
        w.create("player").tag = "Player";
    });
    engine::world().load(3);
    eng.frame(0.02f);
    ASSERT_NE(engine::world().findFirst<Seeker>(), nullptr);
    EXPECT_TRUE(engine::world().findFirst<Seeker>()->found);
}

TEST(Scenes, UnknownIndexIsRefusedWithALogLineAndNothingChanges) {
    Engine eng;
    addTwoScenes();
    engine::LogCapture log;
    EXPECT_FALSE(engine::world().load(9));
    EXPECT_FALSE(engine::world().load("Nowhere"));
    // A refused background load still hands back an operation, already done, so a caller waiting
    // on it does not wait for ever.
    auto op = engine::world().loadAsync(9);
    EXPECT_TRUE(op->isDone());
    eng.frame(0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "Untitled");
    // One line for each refusal: the index, the name and the background load.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine eng;
    addTwoScenes();
    auto op = engine::world().loadAsync(4);
    // Has to be set before any frame runs, or the load could activate the scene by itself.
    op->allowSceneActivation = false;
    eng.run(20, 0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine::world().activeScene().name(), "Untitled");
    op->allowSceneActivation = true;
    eng.frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
}

TEST(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    Engine eng;
    addTwoScenes();
    engine::world().load(0);
    eng.frame(0.02f);
    engine::world().load(4, engine::LoadMode::Additive);
    eng.frame(0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "Boot");
    EXPECT_EQ(engine::world().allObjects().size(), 6u);
    // Asked for between frames, the unload takes effect at once: 6 objects drop to 3 with no frame
    // in between.
    EXPECT_TRUE(engine::world().unload(4));
    EXPECT_EQ(engine::world().allObjects().size(), 3u);
}

// Unloads the scene it stands in from its frame tick, as a loading screen
// does once it has shown the scene it loaded.
int g_loaderTicks = 0, g_loaderLateTicks = 0;

struct SelfUnloader : engine::Behaviour {
    void tick() override {
        ++g_loaderTicks;
        engine::world().unload(gameObject().scene().buildIndex());
    }
    // A late tick counted after tick has asked for the unload shows that the object lived on to
    // the end of that frame.
    void lateTick() override { ++g_loaderLateTicks; }
};

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void tick() override { ++ticks; }
};

TEST(Scenes, AnUnloadAskedForDuringAFrameTakesEffectAtItsEnd) {
    Engine eng;
    engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) { w.create("stays").add<Ticker>(); });
    engine::world().addScene(2, "Loading", [](engine::World& w, engine::Scene&) {
        for (int i = 0; i < 3; ++i) w.create("loader").add<SelfUnloader>();
    });
    engine::world().load(0);
    eng.frame(0.02f);
    engine::world().load(2, engine::LoadMode::Additive);
    eng.frame(0.02f);
    auto* stays = engine::world().findFirst<Ticker>();
    ASSERT_NE(stays, nullptr);
    engine::Ref<SelfUnloader> loader = engine::world().findFirst<SelfUnloader>();
    int ticksBefore = stays->ticks;
    // Zeroed here so that the counts cover just the next frame.
    g_loaderTicks = g_loaderLateTicks = 0;

    eng.frame(0.02f);  // every loader asks; the frame finishes around them
    // All three loaders tick although the first has already asked for their scene to go, and the
    // two repeated requests do no harm.
    EXPECT_EQ(g_loaderTicks, 3);
    EXPECT_EQ(g_loaderLateTicks, 3);
    EXPECT_EQ(loader, nullptr);
    EXPECT_EQ(engine::world().findAll<SelfUnloader>().size(), 0u);
    EXPECT_EQ(stays->ticks, ticksBefore + 1);
    EXPECT_EQ(engine::world().activeScene().name(), "Boot");
    ASSERT_EQ(engine::world().scenes().size(), 2u);  // the surviving scene and Boot
}

TEST(Scenes, AnObjectKeptAcrossLoadsWhileItsSceneIsBuiltIsCreatedWithTheScene) {
    Engine eng;
    // Other tests raise the same counter, so the check below is against this starting value:
    // Service and obj add exactly 2, which a missed or doubled start would break.
    int starts = g_starts;
    engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) {
        auto& service = w.create("Service");
        service.add<Starter>();
        w.keepAcrossLoads(service);
        w.create("obj").add<Starter>();
    });
    // Builds nothing, so an object found after this scene loads must have survived from before.
    engine::world().addScene(4, "GameScene", [](engine::World&, engine::Scene&) {});
    engine::world().load(1);
    eng.frame(0.02f);
    eng.frame(0.02f);
    EXPECT_EQ(g_starts, starts + 2);
    ASSERT_NE(engine::world().find("Service"), nullptr);
    engine::world().load(4);
    eng.frame(0.02f);
    EXPECT_NE(engine::world().find("Service"), nullptr);
    EXPECT_EQ(engine::world().find("obj"), nullptr);
}

TEST(Scenes, AnObjectParentedUnderOneThatSurvivesLoadsGoesAlongWithIt) {
    Engine eng;
    engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) { w.create("Panel"); });
    engine::world().addScene(4, "GameScene", [](engine::World&, engine::Scene&) {});
    auto& canvas = engine::world().create("Canvas");
    engine::world().keepAcrossLoads(canvas);
    engine::world().load(1);
    eng.frame(0.02f);
    engine::GameObject* panel = engine::world().find("Panel");
    ASSERT_NE(panel, nullptr);
    panel->transform().setParent(&canvas.transform());
    // Parenting moves the panel into the canvas's scene, and that is what carries it through the
    // next load.
    EXPECT_EQ(&panel->scene(), &canvas.scene());

    engine::world().load(4);
    eng.frame(0.02f);
    ASSERT_EQ(canvas.transform().childCount(), 1u);
    EXPECT_EQ(engine::world().find("Panel"), &canvas.transform().child(0)->gameObject());
    // Taken off again, it stays where it now lives.
    panel->transform().setParent(nullptr);
    EXPECT_EQ(&panel->scene(), &canvas.scene());
    // Loads the active scene afresh. Panel has no parent now, so it survives through the scene it
    // belongs to and not through the canvas.
    engine::world().load(4);
    eng.frame(0.02f);
    EXPECT_EQ(engine::world().find("Panel"), panel);
}

TEST(Prefs, FileStoreSurvivesAReopenAndReplacesADamagedFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("holdout-prefs-" + std::to_string(::getpid()));
    // The folder is removed and not made again, so the store has to create it when it opens the
    // file.
    fs::remove_all(dir);
    std::string path = (dir / "prefs.db").string();
    {
        auto p = engine::FilePrefs::open(path);
        EXPECT_EQ(p->getInt("ZombiesKilled", 7), 7);
        p->setInt("ZombiesKilled", 12);
        p->setInt("Gone", 1);
        p->deleteKey("Gone");
    }
    {
        auto p = engine::FilePrefs::open(path);
        EXPECT_EQ(p->getInt("ZombiesKilled"), 12);
        EXPECT_FALSE(p->hasKey("Gone"));
    }
    {
        // Past the header that marks the file as the game's.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // An SQLite header is 100 bytes long, so it stays whole while the bytes from 100 up to 100
        // + 8092 = 8192 are overwritten.
        f.seekp(100);
        f << std::string(8092, 'x');
    }
    engine::LogCapture log;
    auto p = engine::FilePrefs::open(path);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    // The default comes back: nothing was recovered from the overwritten pages.
    EXPECT_EQ(p->getInt("ZombiesKilled", -1), -1);
    p->setInt("ZombiesKilled", 3);
    // Closes the store first, so the value read next comes from the file.
    p.reset();
    EXPECT_EQ(engine::FilePrefs::open(path)->getInt("ZombiesKilled"), 3);
    fs::remove_all(dir);
}

// A busy file must not be mistaken for a damaged one, or the settings of the run that holds it
// would be moved aside.
TEST(Prefs, AFileBusyWithAnotherRunIsLeftAloneAndKeepsItsSettings) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("holdout-prefs-busy-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "prefs.db").string();
    // The temporary store closes at the end of this statement, which leaves the file free for the
    // lock taken below.
    engine::FilePrefs::open(path)->setInt("ZombiesKilled", 12);

    sqlite3* other = nullptr;  // another run of the game, in the middle of a write
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        auto p = engine::FilePrefs::open(path);
        EXPECT_TRUE(log.contains("is in use"));
        EXPECT_FALSE(log.contains("could not be read"));
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        // The store opens even so, but without the file's values, so the caller's default is
        // returned.
        EXPECT_EQ(p->getInt("ZombiesKilled", -1), -1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The 12 is still there: the run that found the file busy put nothing in its place.
    EXPECT_EQ(engine::FilePrefs::open(path)->getInt("ZombiesKilled"), 12);
    fs::remove_all(dir);
}

TEST(Random, WholeNumbersExcludeTheUpperBoundAndSeedsRepeat) {
    engine::Random a(42), b(42);
    bool seen[4] = {};
    for (int i = 0; i < 1000; ++i) {
        int v = a.wholeNumberBelow(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen[v] = true;
        // Both generators are drawn in step from one seed, so a single differing draw fails.
        ASSERT_EQ(v, b.wholeNumberBelow(1, 4));
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
    // An empty range gives back its bound.
    EXPECT_EQ(a.wholeNumberBelow(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        int v = a.wholeNumberBelow(5, 1);  // reversed bounds are swapped
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        float f = a.range(3.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike whole numbers, real numbers may equal the upper bound.
        ASSERT_LE(f, 3.0f);
    }
}

TEST(Random, RealNumbersNeverRoundPastTheirUpperBound) {
    // With this seed the first draw is within a few steps of 1, where
    // lo + (hi - lo) * draw rounds above hi for these bounds.
    engine::Random r(36253084);
    const float lo = -82.9911575f, hi = 65.9206696f;
    float f = r.range(lo, hi);
    EXPECT_LE(f, hi);
    // Shows that the draw really lands at the top of the range. Floats near 65.9 lie about
    // 0.0000076 apart, so this allows some 13 steps below hi; with a draw further down, the check
    // above would prove nothing.
    EXPECT_GE(f, hi - 1e-4f);
}

TEST(Fields, ReadAndWriteByName) {
    int32_t kills = 3;
    float hp = 99.5f;
    bool dead = false;
    engine::Fields f;
    // The fields stay tied to these variables: set writes through to kills and dead, which must
    // therefore outlive f.
    f.field("KillCount", kills).field("HP", hp).field("Dead", dead);
    EXPECT_EQ(*f.get("KillCount"), "3");
    EXPECT_EQ(*f.number("HP"), 99.5);
    EXPECT_TRUE(f.set("KillCount", "12"));
    EXPECT_TRUE(f.set("Dead", "true"));
    // Text left over after the number makes the whole value refused, as does a name that was not
    // registered.
    EXPECT_FALSE(f.set("KillCount", "12x"));
    EXPECT_FALSE(f.set("Nope", "1"));
    EXPECT_EQ(kills, 12);
    EXPECT_TRUE(dead);
}

}  // namespace
