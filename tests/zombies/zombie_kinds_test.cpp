/*
 * Drives one invented zombie kind through each source of damage in turn, then lets it touch the
 * player. CrawlerScene builds the body and the test calls the engine callbacks by hand. The steps
 * share one health value and must keep their order, because each expected figure starts from what
 * the previous hit left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/physics/capsule_collider.h"
#include "explosives/blast.h"
#include "explosives/bullet_hit.h"
#include "explosives/flamethrower_damage.h"
#include "modes/tags.h"
#include "modes/zombie.h"
#include "tests/support/zombie_scene.h"
#include "zombies/death_zone.h"

namespace {

using engine::Vec3;
using zombie_test::ZombieScene;

// A kind of zombie the game does not ship: only its health component, which
// none of the hit sites name.
class Crawler : public engine::Behaviour, public modes::Zombie<modes::ArcadeMode> {
public:
    float hp = 100;
    float health() const override { return hp; }
    void takeHit(float damage) override { hp -= damage; }
    // The comparison is strict: health of exactly 0 still counts as alive, which the last
    // assertion of the test relies on.
    bool dead() const override { return hp < 0; }
    std::optional<float> attackDamage() const override { return 7.0f; }
};

// The using-declaration makes blast callable from the test without setting off a whole prop.
class TestBlast : public explosives::BlastProp {
public:
    using BlastProp::blast;
};

// References are initialised in declaration order, so body has to stay ahead of the two components
// added to it.
struct CrawlerScene : ZombieScene {
    engine::GameObject& body;
    Crawler& crawler;
    engine::CapsuleCollider& collider;

    explicit CrawlerScene(Vec3 at)
        : body(eng().world().create("Crawler")), crawler(body.add<Crawler>()),
          collider(body.add<engine::CapsuleCollider>()) {
        body.tag = modes::tags::Zombie;
        body.transform().setPosition(at);
        auto controller = std::make_shared<engine::AnimatorController>("Crawler");
        controller->addFloat("DistanceToPlayer");
        body.add<engine::Animator>(controller).setFloat("DistanceToPlayer", 1.0f);
        step();
    }
};

TEST(ZombieKinds, ANewKindIsHurtByBulletsFlamesBlastsAndKillVolumesAndHurtsThePlayer) {
    CrawlerScene s({10, 0, 10});
    auto& w = s.eng().world();

    auto& bullet = w.create("Bullet").add<explosives::BulletHit>();
    bullet.bulletForce = 10;
    engine::Collision contact;
    contact.gameObject = &s.body;
    bullet.onCollisionEnter(contact);
    EXPECT_FLOAT_EQ(s.crawler.hp, 90);

    w.create("Flame").add<FlamethrowerDamage>().onTriggerEnter(s.collider);
    EXPECT_FLOAT_EQ(s.crawler.hp, 89.5f);

    auto& centre = w.create("Barrel");
    // Two units from the crawler and inside the radius of 5, so the full 20 is expected: 89.5 - 20
    // = 69.5.
    centre.transform().setPosition({10, 0, 12});
    explosives::BlastRules rules;
    rules.radius = 5;
    rules.zombieDamage = 20;
    TestBlast{}.blast(centre.transform(), rules);
    EXPECT_FLOAT_EQ(s.crawler.hp, 69.5f);

    // Farther than close range from the player: the touch takes the kind's own attack damage.
    const float before = s.dmg->CurrentHealth;
    s.dmg->onTriggerEnter(s.collider);
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, before - 7);

    // The volume has to take exactly the 69.5 that is left, since the check is for 0 and not
    // merely for a low value.
    w.create("KillVolume").add<DeathZone>().onTriggerEnter(s.collider);
    EXPECT_EQ(s.crawler.hp, 0);
    EXPECT_FALSE(s.crawler.dead());
}

}  // namespace
