// A thrown hand grenade: it flies off tumbling, explodes at the end of the
// frame in which it first touches anything, leaves the impact effect of the
// ground below it, and hurts, pushes or sets off everything in its radius.
// A template may make it a smoke grenade or a flashbang.
//
// Arcade form: thrown along the main camera's view centre. Campaign form:
// along the grenade's own forward axis.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "explosives/blast.h"
#include "modes/play_mode.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace explosives {

template <class Mode>
class Grenade : public engine::Behaviour, public BlastProp, public SurfaceExplosions {
public:
    float radius = 25;
    float power = 350;  // zombie damage, the player's damage numerator, the push on loose bodies
    float minimumForce = 350, maximumForce = 850;
    float throwForce = 0;  // drawn on creation
    std::string groundTag;  // under the grenade at the explosion
    engine::Ref<engine::AudioSource> impactSound;
    bool isSmokeGrenade = false;
    float startSmokeTime = 0, stopSmokeTime = 0, destroyTimer = 0;
    engine::Ref<engine::ParticleSystem> smokeParticles;
    bool isFlashbang = false;

    /// How far down the ground is looked for.
    static constexpr float kGroundProbe = 50;
    /// Upward lift of the push on loose bodies.
    static constexpr float kUpwards = 3;

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const engine::Collision& c) override;

    engine::Sequence ExplosionTimer();
    engine::Sequence SmokeGrenadeTimer();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return modes::twinName<Mode>("Arcade::Grenade", "Campaign::Grenade"); }

private:
    void groundEffect();
    bool exploding_ = false;
};

extern template class Grenade<modes::ArcadeMode>;
extern template class Grenade<modes::CampaignMode>;

}  // namespace explosives

namespace Arcade {
using GrenadeScript = explosives::Grenade<modes::ArcadeMode>;
}
namespace Campaign {
using GrenadeScript = explosives::Grenade<modes::CampaignMode>;
}
