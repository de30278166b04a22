// A one-shot spawner that fills a level with zombies from a template: each
// of its child spawn points gets ZombiesAtPoint clones, scattered around it.
// It keeps trying every late tick until it has made MaxZombies; a pass in
// which some points found nothing to stand on is followed by a full pass.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

class ZombieSpawning : public engine::Behaviour {
public:
    std::string ZombiePrefab;                               // template of the zombie
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;  // the direct children
    int32_t ZombiesAtPoint = 1;                             // clones per spawn point and pass
    int32_t MaxZombies = 0;                                 // spawn points × ZombiesAtPoint
    int32_t Counter = 0;                                    // clones made so far

    void onStart() override;
    void lateTick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ZombieSpawning"; }
};
