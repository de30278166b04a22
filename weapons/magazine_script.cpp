/*
 * Pushes a dropped magazine once on creation, schedules its removal from onStart and plays its
 * sound on each new collision.
 */
#include "weapons/magazine_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

void MagazineScript::onCreate() {
    auto* rb = gameObject().get<engine::Rigidbody>();
    // Without a body only the push is skipped; onStart still schedules the removal, so the
    // magazine does not stay behind.
    if (!rb) {
        engine::log("MagazineScript: \"" + gameObject().name + "\" has no rigid body; it is not thrown");
        return;
    }
    rb->addRelativeForce({0, ejectForce, 0});
}

void MagazineScript::onStart() {
    // Dropped at every reload: they wait in the engine's destruction queue.
    engine::destroy(gameObject(), despawnTimer);
}

void MagazineScript::onCollisionEnter(const engine::Collision&) {
    if (impactSound) impactSound->play();
}

void MagazineScript::describe(engine::Fields& f) {
    f.field("despawnTimer", despawnTimer).field("ejectForce", ejectForce);
}
