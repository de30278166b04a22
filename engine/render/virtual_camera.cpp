/*
 * Registers virtual cameras with the RenderSystem while they are enabled and applies the live
 * one's shot to a camera transform.
 */
#include "engine/render/virtual_camera.h"

#include "engine/render/render_system.h"

namespace engine {

VirtualCamera* VirtualCamera::live() { return RenderSystem::get().liveVirtualCamera(); }

void VirtualCamera::drive(Transform& camera) const {
    // The move comes first because the look direction below is measured from the new position.
    if (Transform* f = follow.get()) camera.setPosition(f->position() + followOffset);
    if (Transform* l = lookAt.get()) {
        Vec3 towards = l->position() - camera.position();
        // Within 0.0001 units of the target (squared, 1e-8) there is no usable direction, so the
        // old rotation stays.
        if (towards.sqrLength() > 1e-8f) camera.setRotation(Quat::lookRotation(towards));
    }
}

void VirtualCamera::onEnable() { RenderSystem::get().add(*this); }
void VirtualCamera::onDisable() { RenderSystem::get().remove(*this); }

void VirtualCamera::describe(Fields& f) { f.field("priority", priority).field("followOffset", followOffset); }

}  // namespace engine
