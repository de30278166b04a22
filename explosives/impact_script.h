// A bullet-impact effect: one random impact sound, gone after `despawnTimer` s.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class ImpactScript : public engine::Behaviour {
public:
    float despawnTimer = 10;  // seconds until the effect removes itself
    std::vector<std::shared_ptr<const engine::AudioClip>> impactSounds;  // one is picked at random
    engine::Ref<engine::AudioSource> audioSource;

    void onStart() override;

    void describe(engine::Fields& f) override;

private:
    bool warnedNoSound_ = false;
};
