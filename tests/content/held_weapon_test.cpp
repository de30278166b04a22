// The weapon the player holds in the shipped play scenes, as the HUD shows it.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/scene_table.h"
#include "weapons/arm_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Returns null both when no object has the name and when the object carries no Text, so callers
// check one result for either case.
engine::Text* label(engine::Engine& eng, const char* name) {
    engine::GameObject* o = eng.world().find(name);
    return o ? o->get<engine::Text>() : nullptr;
}

TEST(HeldWeapon, EveryPlaySceneHandsThePlayerALoadedWeaponUnderTheTaggedEyeCamera) {
    for (const auto& scene : {modes::scenes::GameScene, modes::scenes::Tutorial, modes::scenes::Outpost}) {
        SCOPED_TRACE(scene.name);
        // Declared before the engine, so it is capturing while the engine is built and is still
        // there when the engine is destroyed.
        engine::LogCapture logs;
        engine::Engine eng;
        content::registerContent(eng);
        ASSERT_TRUE(eng.world().load(scene.index));
        eng.run(3, kFrame);
        engine::Camera* main = engine::Camera::main();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->gameObject().compareTag("MainCamera"));
        EXPECT_TRUE(main->transform().parent()->gameObject().compareTag("Player"));

        // Two unrelated classes share this name, one global and one in Campaign. The scene may use
        // either, so the result is held as their common Behaviour base.
        engine::Behaviour* arms = eng.world().findFirst<ArmControllerScript>();
        if (!arms) arms = eng.world().findFirst<Campaign::ArmControllerScript>();
        ASSERT_NE(arms, nullptr);
        EXPECT_TRUE(arms->transform().isChildOf(main->transform()));  // in the hands, looking where the eye looks
        engine::Text *ammo = label(eng, "AmmoCount"), *reserve = label(eng, "MaxAmmoCount");
        ASSERT_NE(ammo, nullptr);
        ASSERT_NE(reserve, nullptr);
        // Comparing with "0" instead of exact counts keeps the test valid when a weapon's magazine
        // or reserve size is changed.
        EXPECT_NE(ammo->text, "0");
        EXPECT_NE(reserve->text, "0");
    }
}

}  // namespace
