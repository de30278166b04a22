// A bullet-impact effect: one random impact sound, gone after `despawnTimer` s.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/clip_list.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

class ImpactScript : public engine::Behaviour {
public:
    float despawnTimer = 10;  // seconds until the effect removes itself
    engine::ClipList impactSounds;  // one is picked at random
    engine::Ref<engine::AudioSource> audioSource;

    void onStart() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ImpactScript"; }

private:
    bool warnedNoSound_ = false;
};
