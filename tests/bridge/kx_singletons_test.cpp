/*
 * These tests check two bridge helpers: how KXADManager keeps a single reachable instance, and how
 * KX_KuoZhan::Zero resets a transform in world space. Each test builds its own engine and works
 * through the global engine::world(), so the engine has to exist before any object is created.
 * Loads and destructions are followed by frames before the instance is read again, while the
 * transform test reads its results straight after the call.
 */
#include <gtest/gtest.h>

#include "bridge/kx_ad_manager.h"
#include "bridge/kx_kuo_zhan.h"
#include "content/content.h"
#include "engine/core/engine.h"

namespace {

using engine::Vec3;

TEST(KXADManagerSingleton, TheFirstStaysAndACopyInANewlyLoadedSceneDestroysItsObject) {
    engine::Engine eng;
    auto build = [](engine::World& w, engine::Scene&) {
        auto& o = w.create("KX_ADManager");
        o.add<KXADManager>();
    };
    content::addScene(engine::world(), modes::scenes::StartScreen, build);
    content::addScene(engine::world(), modes::scenes::GameScene, build);
    engine::world().load(modes::scenes::StartScreen.index);
    eng.frame(0.02f);
    KXADManager* first = KXADManager::_instance();
    ASSERT_NE(first, nullptr);
    // What keeps the object is the button binding beside it.
    engine::world().keepAcrossLoads(first->gameObject());
    engine::world().load(modes::scenes::GameScene.index);
    eng.run(2, 0.02f);
    EXPECT_EQ(KXADManager::_instance(), first);
    auto named = 0;
    // Each match adds 1, so this counts objects by name. Comparing the instance pointer alone
    // would miss a leftover second object.
    for (auto* o : engine::world().allObjects()) named += o->name == "KX_ADManager";
    EXPECT_EQ(named, 1);
}

TEST(KXADManagerSingleton, AfterTheInstanceIsGoneANewOneTakesOver) {
    engine::Engine eng;
    auto& a = engine::world().create("KX_ADManager").add<KXADManager>();
    engine::destroy(a.gameObject());
    eng.frame(0.02f);
    EXPECT_EQ(KXADManager::_instance(), nullptr);
    auto& b = engine::world().create("KX_ADManager").add<KXADManager>();
    EXPECT_EQ(KXADManager::_instance(), &b);
}

TEST(KXADManagerSingleton, AuthoringResetAnnouncesItself) {
    engine::Engine eng;
    engine::LogCapture log;
    engine::world().create("KX_ADManager").add<KXADManager>().onReset();
    EXPECT_EQ(log.count("广告管理器已就绪"), 1);
}

TEST(KXKuoZhan, ZeroPutsATransformAtTheWorldOriginUnrotatedAtUnitScale) {
    engine::Engine eng;
    auto& parent = engine::world().create("Parent");
    // The parent is moved and turned so that clearing only the child's local values would fail: a
    // local zero would leave it at (5, -2, 7).
    parent.transform().localPosition = {5, -2, 7};
    parent.transform().setLocalEulerAngles({0, 90, 30});
    auto& child = engine::world().create("Child", &parent.transform());
    child.transform().localPosition = {1, 2, 3};
    child.transform().localScale = {3, 3, 0.5f};
    child.transform().setLocalEulerAngles({10, 20, 30});

    engine::Transform& t = KX_KuoZhan::Zero(child.transform());
    EXPECT_EQ(&t, &child.transform());
    Vec3 p = t.position(), e = t.rotation() * Vec3::forward(), s = t.localScale;
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(e.x, 0, 1e-4);
    EXPECT_NEAR(e.y, 0, 1e-4);
    EXPECT_NEAR(e.z, 1, 1e-4);
    // Forward alone leaves a roll about z unnoticed, so up is checked as well.
    Vec3 up = t.rotation() * Vec3::up();
    EXPECT_NEAR(up.y, 1, 1e-4);
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, 1);
    EXPECT_EQ(s.z, 1);
}

}  // namespace
