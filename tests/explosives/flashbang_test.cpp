/*
 * Checks the flashbang's effect on the player in the shipped scene, where the camera, overlay and
 * sounds are already wired together. One test raises isBlinded by hand and follows the fade, and
 * another lets a real grenade go off beside the player. The last confirms that the scene holds its
 * explosive props. GameScene must be built first, since the lookups go through the global world it
 * loads.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/render/camera.h"
#include "engine/render/motion_blur.h"
#include "engine/render/reverb_zone.h"
#include "engine/ui/canvas_group.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/flashbang_effect_script.h"
#include "explosives/gas_tank_script.h"
#include "explosives/grenade_script.h"

namespace {

constexpr float kFrame = 0.02f;

// The shipped Arcade scene, past its help overlay.
struct GameScene {
    engine::Engine eng;
    // Built before the constructor's body runs, so it also catches what is logged while the scene
    // loads.
    engine::LogCapture log;
    GameScene() {
        content::registerContent(eng);
        engine::world().load("GameScene");
        eng.run(3, kFrame);
        engine::Input::script().tap("key:Space");
        eng.run(3, kFrame);
    }
};

TEST(Flashbang, BlindsThePlayersScreenFadesAndCannotBeRestartedDuringItsTenSeconds) {
    GameScene g;
    auto* fx = engine::world().findFirst<FlashbangEffectScript>();
    ASSERT_TRUE(fx && fx->effectCamera && fx->flashbangImage);
    auto& overlay = fx->flashbangImage->gameObject();
    auto* blur = fx->effectCamera->gameObject().get<engine::MotionBlur>();
    auto* reverb = fx->effectCamera->gameObject().get<engine::ReverbZone>();
    ASSERT_TRUE(blur && reverb);
    EXPECT_EQ(engine::CanvasGroup::alphaOf(overlay), 0);
    EXPECT_FALSE(reverb->enabled());

    fx->isBlinded = true;
    g.eng.run(2, kFrame);
    // Two frames of fading at 0.15 per second take off at most 0.006, which the tolerance covers.
    EXPECT_NEAR(engine::CanvasGroup::alphaOf(overlay), 1, 0.01f);
    EXPECT_NEAR(blur->blurAmount, 0.92f, 0.01f);
    EXPECT_TRUE(reverb->enabled());
    EXPECT_TRUE(fx->flashbangAudio->isPlaying());

    g.eng.runFor(4, kFrame);
    const float fading = engine::CanvasGroup::alphaOf(overlay);
    // Four seconds at 0.15 per second take off 0.6, leaving an alpha of about 0.4.
    EXPECT_NEAR(fading, 1 - 4 * 0.15f, 0.02f);
    fx->isBlinded = true;  // a second flashbang inside the ten seconds
    g.eng.run(2, kFrame);
    // A restart would have put the alpha back near 1; it has to keep falling instead.
    EXPECT_LT(engine::CanvasGroup::alphaOf(overlay), fading);

    // The total is now about 10.08 s since the first flash. If the second had restarted the
    // effect, isBlinded would still be true here. The overlay itself is clear earlier, after 1 /
    // 0.15, or about 6.7 s.
    g.eng.runFor(6, kFrame);
    EXPECT_FALSE(fx->isBlinded);
    EXPECT_FALSE(reverb->enabled());
    EXPECT_EQ(engine::CanvasGroup::alphaOf(overlay), 0);
    EXPECT_GT(blur->blurAmount, 0.3f);  // the blur outlasts the overlay
}

// A flashbang blinds the player when its sphere reaches the player's body,
// though the player's own position (the feet, in the middle) lies outside it.
TEST(Flashbang, AFlashbangWhoseSphereReachesThePlayersBodyWhitesOutTheScreen) {
    struct Case {
        float radius;
        bool blinds;
    };
    // 0.8 m to the side of a body 0.6 m wide: its side is 0.5 m away.
    for (const Case c : {Case{0.65f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.radius);
        GameScene g;
        auto* fx = engine::world().findFirst<FlashbangEffectScript>();
        ASSERT_NE(fx, nullptr);
        const engine::Vec3 feet = fx->transform().position();
        // The feet are about 0.85 m from the grenade, beyond both radii, so a test against the
        // player's position would blind in neither case.
        auto& grenade = *engine::world().clone("Grenade", feet + engine::Vec3(0.8f, 0.3f, 0))->get<Arcade::GrenadeScript>();
        // Without a throw the grenade goes off where it was placed. These fields are set before
        // the next frame runs, so they hold from its start.
        grenade.throwForce = 0;
        grenade.radius = c.radius;
        grenade.isFlashbang = true;
        g.eng.runFor(1.5f, kFrame);
        // Without this check the 0.4 m case would also pass if the grenade had not gone off yet.
        ASSERT_EQ(engine::world().findFirst<Arcade::GrenadeScript>(), nullptr) << "it went off";
        if (c.blinds) EXPECT_GT(engine::CanvasGroup::alphaOf(fx->flashbangImage->gameObject()), 0.5f);
        else EXPECT_EQ(engine::CanvasGroup::alphaOf(fx->flashbangImage->gameObject()), 0);
    }
}

TEST(GameSceneProps, BarrelsAndGasTanksStandInTheYard) {
    GameScene g;
    // Lower bounds, so more props can be added to the yard without breaking the test.
    EXPECT_GE(engine::world().findAll<ExplosiveBarrelScript>().size(), 3u);
    EXPECT_GE(engine::world().findAll<GasTankScript>().size(), 2u);
    EXPECT_FALSE(g.log.contains("clone refused"));
}

}  // namespace
