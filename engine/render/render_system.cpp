/*
 * Finds the render state of the running engine and works on the raw pointers that components
 * register here. The lists own nothing, so a component has to be removed before it dies. In a
 * frame, afterTicks() advances the particle systems and render() lets the winning virtual camera
 * place the main camera.
 */
#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"

namespace engine {

RenderSystem& RenderSystem::get() {
    if (Engine::exists()) return Engine::current().service<RenderSystem>();
    // One fallback serves the whole process, so values written without an engine stay for later
    // calls without one.
    static RenderSystem fallback;
    static bool told = false;
    if (!told) {
        told = true;
        log("render: settings used with no engine running; they go to a scratch state");
    }
    return fallback;
}

void RenderSystem::add(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::remove(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::add(ParticleSystem& p) { particles_.push_back(&p); }
void RenderSystem::remove(ParticleSystem& p) { std::erase(particles_, &p); }
void RenderSystem::add(VirtualCamera& v) {
    // The counter grows with each registration, so enabling a camera again puts it ahead of others
    // of equal priority.
    v.enabledOrder_ = ++enableCounter_;
    virtuals_.push_back(&v);
}
void RenderSystem::remove(VirtualCamera& v) { std::erase(virtuals_, &v); }

VirtualCamera* RenderSystem::liveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    // Priorities 10, 20, 20 with enable orders 3, 1, 2 pick the third camera: priority decides
    // first, then the later order.
    for (VirtualCamera* v : virtuals_)
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->enabledOrder_ > best->enabledOrder_))
            best = v;
    return best;
}

void RenderSystem::afterTicks() {
    float dt = Engine::current().clock().deltaTime();
    // advance() must not add or remove particle systems, as that could invalidate this loop's
    // iterators.
    for (ParticleSystem* p : particles_) p->advance(dt);
}

void RenderSystem::render() {
    if (VirtualCamera* v = liveVirtualCamera())
        if (Camera* c = Camera::main()) v->drive(c->transform());
}

}  // namespace engine
