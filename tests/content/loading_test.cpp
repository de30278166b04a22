#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "modes/load_main_level.h"
#include "modes/loading_screen_manager.h"

namespace {

struct Loading : ::testing::Test {
    engine::Engine eng;
    void SetUp() override {
        content::registerContent(eng);
        // A small stand-in target keeps these tests about the loading scene.
        content::addScene(eng.world(), modes::scenes::GameScene, [](engine::World& w, engine::Scene&) { w.create("Level"); });
        eng.world().load(modes::scenes::StartScreen.index);
        eng.frame(0.02f);
    }
    // Null until the loading scene is in, so callers run a frame after LoadScene first.
    LoadingScreenManager* manager() { return engine::world().findFirst<LoadingScreenManager>(); }
};

TEST_F(Loading, LoadSceneShowsTheLoadingSceneThenHoldsAtNinetyPercentThenFadesIntoTheTarget) {
    engine::world().asyncLoadFrames = 20;  // longer than the fade-in
    LoadingScreenManager::LoadScene(modes::scenes::GameScene.index);
    EXPECT_EQ(engine::world().activeScene().name(), "StartScreen");
    eng.frame(0.02f);
    ASSERT_EQ(engine::world().activeScene().buildIndex(), modes::scenes::Loading.index);
    ASSERT_NE(manager(), nullptr);
    LoadingScreenManager& m = *manager();
    eng.frame(0.02f);  // start: loading visuals
    EXPECT_EQ(m.loadingText->text, "加载中。。。");
    EXPECT_TRUE(m.fadeOverlay->gameObject().activeInHierarchy());

    // The bar climbs, never past 0.9 while the target is held back.
    float highest = 0, held = 0;
    for (int i = 0; i < 25 && m.loadingText->text != "完成"; ++i) {
        eng.frame(0.02f);
        highest = std::max(highest, m.progressBar->fillAmount());
        if (m.loadingText->text != "完成") {
            EXPECT_LE(m.progressBar->fillAmount(), 0.9f);
            held = std::max(held, m.progressBar->fillAmount());
        }
    }
    // The load is done the moment it reaches 0.9, where it is held back, so the
    // last step below shows and then the full bar: 0.9 × 19 / 20 of the twenty.
    EXPECT_NEAR(held, 0.855f, 1e-5f);
    EXPECT_FLOAT_EQ(highest, 1.0f);  // "完成" jumps to a full bar
    EXPECT_EQ(m.loadingText->text, "完成");
    EXPECT_TRUE(m.loadingDoneIcon->gameObject().activeSelf());
    EXPECT_FALSE(m.loadingIcon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(m.fadeOverlay->color.a, 0.0f);  // faded in long ago

    // 0.25 s later the screen fades to black over 0.25 s, then the target shows.
    eng.run(15, 0.02f);
    EXPECT_EQ(engine::world().activeScene().buildIndex(), modes::scenes::Loading.index);
    EXPECT_GT(m.fadeOverlay->color.a, 0.0f);
    eng.run(12, 0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
}

TEST_F(Loading, ThePausedGameIsUnpausedAtCompletion) {
    // With the clock stopped, waits and fades on scaled time would never end, so arriving at the
    // target shows they use real time.
    engine::time().timeScale = 0;
    LoadingScreenManager::LoadScene(modes::scenes::GameScene.index);
    eng.run(40, 0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
    EXPECT_FLOAT_EQ(engine::time().timeScale, 1.0f);
}

TEST_F(Loading, OpenedDirectlyTheLoadingSceneStaysIdle) {
    // The static may still hold the target of an earlier test; -1 stands for no target.
    LoadingScreenManager::sceneToLoad = -1;
    engine::world().load(modes::scenes::Loading.index);
    eng.run(30, 0.02f);
    EXPECT_EQ(engine::world().activeScene().buildIndex(), modes::scenes::Loading.index);
    EXPECT_FALSE(manager()->isRunning("LoadAsync"));
}

TEST_F(Loading, AnUnknownTargetIsRefusedAndTheSceneStays) {
    engine::LogCapture log;
    LoadingScreenManager::LoadScene(42);
    eng.run(5, 0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "StartScreen");
    EXPECT_TRUE(log.contains("LoadScene(42)"));
}

TEST_F(Loading, AnAdditiveLoadBringsTheTargetInAndTakesTheLoadingSceneAway) {
    LoadingScreenManager::LoadScene(modes::scenes::GameScene.index);
    eng.frame(0.02f);  // the loading scene is in; its manager starts next frame
    ASSERT_NE(manager(), nullptr);
    // The mode belongs to the manager inside the loading scene, so it can be set only once that
    // scene is in, and it is set before the manager starts.
    manager()->loadSceneMode = engine::LoadMode::Additive;
    eng.run(60, 0.02f);
    bool loadingLeft = false, targetIn = false;
    // With an additive load several scenes can be open, so all are searched; the active one alone
    // would not show whether the loading scene is gone.
    for (const auto& s : engine::world().scenes()) {
        loadingLeft |= s->buildIndex() == modes::scenes::Loading.index;
        targetIn |= s->name() == "GameScene";
    }
    EXPECT_TRUE(targetIn);
    EXPECT_FALSE(loadingLeft);
    EXPECT_NE(engine::world().find("Level"), nullptr);
}

TEST_F(Loading, TheMainLevelTriggerSendsThePlayerToTheArcadeScene) {
    auto& gate = engine::world().create("Gate");
    auto& volume = gate.add<engine::BoxCollider>();
    volume.isTrigger = true;
    auto& walker = engine::world().create("Player");
    // Both objects sit at the same default position, and without gravity the player stays inside
    // the trigger instead of falling out.
    walker.add<engine::Rigidbody>().setUseGravity(false);
    walker.add<engine::BoxCollider>();
    gate.add<LoadMainLevel>();
    eng.run(3, 0.02f);
    // 60 frames are 1.2 s, enough for the loading scene with its wait and fades to finish.
    eng.run(60, 0.02f);
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
}

}  // namespace
