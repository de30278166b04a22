// What the rest of the game does to a zombie, whatever its kind: read its
// health, hit it, ask whether it is dead, and learn how much its touch takes
// from the player. Every zombie health component is one, for its mode; bullets,
// blasts, flames, kill volumes and the player's health reach it through
// `zombieOf` and nothing else.
#pragma once
#include <optional>

#include "engine/core/game_object.h"

namespace modes {

/// A zombie closer to the player than this ("DistanceToPlayer") attacks, and
/// the player's health counts its touch as a hit; farther, it walks.
inline constexpr float kAttackDistance = 5.0f;

template <class Mode>
class Zombie {
public:
    /// Dead while below 0; exactly 0 is still alive.
    virtual float health() const = 0;
    /// A hit lowers the health by `damage` directly.
    virtual void takeHit(float damage) = 0;
    /// The kill is counted and the body waits to be removed.
    virtual bool dead() const = 0;
    /// The health a touch farther than close range takes from the player, as
    /// this zombie's looks drew it; none when it has no looks.
    virtual std::optional<float> attackDamage() const = 0;

protected:
    ~Zombie() = default;
};

/// The zombie `o` belongs to (its own object or a parent's), or null.
template <class Mode>
Zombie<Mode>* zombieOf(const engine::GameObject& o) {
    return o.getInParent<Zombie<Mode>>();
}

}  // namespace modes
