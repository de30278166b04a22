// A magazine dropped from a reloading gun: pushed up out of the gun in its own
// axes when it appears, a clack at every bounce, gone after despawnTimer.
#pragma once
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

class MagazineScript : public engine::Behaviour {
public:
    static constexpr float kDespawn = 15;  // seconds a magazine stays

    float despawnTimer = kDespawn;
    float ejectForce = 0;  // upwards, own axes
    engine::Ref<engine::AudioSource> impactSound;

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "MagazineScript"; }
};
