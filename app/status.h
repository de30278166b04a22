// The runner's status: what one status line shows, read each frame from
// whichever play scene is active (the summary's figures come from it too).
// Reading it takes no heap once the scene's manager and health are found.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/watch.h"
#include "engine/core/object.h"
#include "modes/player_health.h"

namespace holdout {

struct Status {
    double time = 0;
    int32_t wave = 0, zombies = 0, kills = 0, level = 0, best = 0;
    float health = 0;
    bool dead = false;
    std::string scene;
    std::string line() const;
};

class StatusReader {
public:
    StatusReader();
    /// This frame's status; the reader keeps it until the next read.
    const Status& read();

private:
    std::vector<Watch> watches_;
    engine::Ref<modes::PlayerHealth> health_;
    Status status_;
};

}  // namespace holdout
