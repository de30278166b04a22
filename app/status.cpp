/*
 * Gathers the figures of a status line from watches, preferences and the player's health into one
 * kept struct, and formats them as text.
 */
#include "app/status.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "modes/pref_keys.h"

namespace holdout {

std::string Status::line() const {
    char b[256];
    std::snprintf(b, sizeof b, "t=%7.1fs scene=%s wave=%d zombies=%d kills=%d level=%d best=%d health=%.1f%s", time,
                  scene.c_str(), wave, zombies, kills, level, best, health, dead ? " dead" : "");
    return b;
}

StatusReader::StatusReader() {
    std::string unused;
    // read takes these by position (0 wave, 1 kills, 2 zombies, 3 xp), so a change of order here
    // must be made there too.
    for (const char* n : {"wave", "kills", "zombies", "xp"}) watches_.push_back(*Watch::parse(n, unused));
}

const Status& StatusReader::read() {
    if (!health_) health_ = engine::world().findFirst<modes::PlayerHealth>();
    Status& s = status_;
    s.time = engine::time().timePrecise();
    s.scene.assign(engine::world().activeScene().name());  // into the kept text's storage
    s.wave = static_cast<int32_t>(watches_[0].read().number);
    s.kills = static_cast<int32_t>(watches_[1].read().number);
    s.zombies = static_cast<int32_t>(watches_[2].read().number);
    s.level = static_cast<int32_t>(watches_[3].read().number);
    s.best = engine::prefs().getInt(modes::keys::ZombiesKilled, 0);
    // Reset first, because the kept status would otherwise go on showing the last health found.
    s.health = 0;
    s.dead = false;
    if (auto* h = health_.get()) {
        s.health = h->CurrentHealth;
        s.dead = h->PlayerIsDead;
    }
    return s;
}

}  // namespace holdout
