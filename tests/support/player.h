// The player of a test scene, made by the same builder as the shipped play
// scenes' player: the body box, rigid body, movement controller, eye camera,
// hands, rig, free camera and sounds all come from content, so a fixture
// cannot drift from what a player stands in. A fixture adds the health form
// it tests and wires only what its scene has.
#pragma once
#include "content/play_scene_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace test_support {

/// The shipped player at `at` with a health component of form `Health`,
/// wired to the body as the shipped scenes wire it and to whatever `hud`
/// holds (a fixture without a HUD passes none).
template <class Health>
Health& buildPlayerWithHealth(engine::World& w, engine::Vec3 at, content::kit::PlayerBody& out,
                              const content::kit::Hud& hud = {}) {
    out = content::kit::buildPlayerBody(w, at);
    auto& health = out.player->add<Health>();
    content::kit::wireHealth(health, out, hud);
    return health;
}

}  // namespace test_support
