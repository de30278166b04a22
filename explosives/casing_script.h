// An ejected cartridge case: thrown out with a random push and spin in its
// own axes (the sawn-off shotgun's shells straight backwards), a clink at
// every bounce, gone after 3 s.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/clip_list.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

class CasingScript : public engine::Behaviour {
public:
    /// Seconds a casing stays.
    static constexpr float kLifetime = 3;

    // --- scene values ------------------------------------------------------------------------
    float minimumXForce = 0, maximumXForce = 0;  // ejection force ranges, own axes
    float minimumYForce = 0, maximumYForce = 0;
    float minimumZForce = 0, maximumZForce = 0;
    float minimumRotation = 0, maximumRotation = 0;  // spin range
    bool SawnOffShotgunCasing = false;  // fixed backward ejection
    engine::ClipList casingSounds;  // one per bounce
    engine::Ref<engine::AudioSource> audioSource;

    // --- state ---------------------------------------------------------------------------------
    float despawnTime = 0;  // set on creation

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "CasingScript"; }

private:
    bool warnedNoSound_ = false;
};
