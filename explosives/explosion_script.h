// An explosion effect left by a barrel, gas tank, grenade or rocket: one
// random explosion sound, a short flash of light, and the effect gone after
// `despawnTime` seconds.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/clip_list.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

class ExplosionScript : public engine::Behaviour {
public:
    float despawnTime = 10;       // seconds until the effect removes itself
    float lightDuration = 0.02f;  // seconds the flash stays on
    engine::Ref<engine::Light> lightFlash;
    engine::ClipList explosionSounds;  // one is picked at random
    engine::Ref<engine::AudioSource> audioSource;

    void onStart() override;

    engine::Sequence LightFlash();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ExplosionScript"; }

private:
    bool warnedNoSound_ = false;
};
