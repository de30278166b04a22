/*
 * Sets the animator's "Walk" parameter to 1 once, if one exists.
 */
#include "zombies/zombie_moving.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

void ZombieMoving::onStart() {
    animator = gameObject().get<engine::Animator>();
    if (animator) animator->setFloat("Walk", 1);
}
