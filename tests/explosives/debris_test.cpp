/*
 * Clones each kind of shot debris into a small scene and follows it in simulated time until it is
 * gone. A test keeps an engine::Ref beside the plain reference, runs to just short of the despawn
 * time and then just past it. The Ref turning false is the sign of destruction, and from then on
 * the plain reference must not be read.
 */
#include <gtest/gtest.h>

#include "content/debris_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "explosives/blood_despawn.h"
#include "explosives/casing_script.h"
#include "explosives/impact_script.h"
#include "tests/explosives/blast_scene.h"

namespace {

using blast_test::BlastScene;

TEST(Impact, EverySurfacesEffectSoundsOnceAndGoesAfterItsTime) {
    BlastScene s;
    for (const char* name : {content::kMetalImpactTemplate, content::kMetalStaticImpactTemplate,
                             content::kWoodImpactTemplate, content::kWoodStaticImpactTemplate,
                             content::kConcreteImpactTemplate, content::kConcreteStaticImpactTemplate,
                             content::kDirtImpactTemplate, content::kDirtStaticImpactTemplate,
                             content::kWaterImpactTemplate, content::kBloodImpactTemplate}) {
        auto& fx = s.prop<ImpactScript>(name, {0, 1, 0});
        engine::Ref<engine::GameObject> ref(fx.gameObject());
        s.step();
        EXPECT_TRUE(fx.audioSource->isPlaying()) << name;
        // Together with the next run this brackets the removal: still there about 0.1 s before
        // despawnTimer, gone about 0.1 s after it.
        s.runFor(fx.despawnTimer - 0.1f);
        EXPECT_TRUE(ref) << name;
        s.runFor(0.2f);
        EXPECT_FALSE(ref) << name;
    }
    EXPECT_FALSE(s.logs.contains("clone refused"));
}

TEST(Casing, IsThrownOutClinksOnTheFloorAndIsGoneAfterThreeSeconds) {
    BlastScene s;
    for (const char* name : {content::kCasingTemplate, content::kShotgunShellTemplate, content::kSawnOffShellTemplate}) {
        auto& casing = s.prop<CasingScript>(name, {0, 1.5f, 0});
        engine::Ref<engine::GameObject> ref(casing.gameObject());
        EXPECT_EQ(casing.despawnTime, 3);
        s.step(2);
        auto* rb = casing.gameObject().get<engine::Rigidbody>();
        // The throw is measured in the casing's own axes, so the checks hold however the template
        // is turned in the world.
        const engine::Vec3 v = casing.transform().inverseTransformDirection(rb->velocity());
        if (casing.SawnOffShotgunCasing) EXPECT_LT(v.z, -0.5f) << name << " goes backwards";
        else EXPECT_GT(v.x, 0.5f) << name << " goes out to the side";
        // The clip is checked while the casing still lives; the further second then takes it just
        // past its 3 s.
        s.runFor(2);
        EXPECT_TRUE(casing.audioSource->clip) << name << " has clinked";
        s.runFor(1);
        EXPECT_FALSE(ref) << name;
    }
}

TEST(BloodPool, DriesUpAfterTenSeconds) {
    BlastScene s;
    auto& pool = s.clone(content::kZombieBloodPoolTemplates[0], {0, 0, 0});
    ASSERT_TRUE(pool.get<BloodDespawn>());
    engine::Ref<engine::GameObject> ref(pool);
    s.runFor(10 - 0.1f);
    EXPECT_TRUE(ref);
    s.runFor(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
