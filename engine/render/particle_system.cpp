#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/render/render_system.h"

namespace engine {

void ParticleSystem::play() {
    if (!paused_) time_ = 0;
    playing_ = true;
    paused_ = false;
    startedFrame_ = Engine::exists() ? Engine::current().clock().frameCount() : -1;
}

void ParticleSystem::pause() {
    if (!playing_) return;  // already paused (or stopped): a second pause must not lose the position
    playing_ = false;
    paused_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void ParticleSystem::onEnable() {
    RenderSystem::get().add(*this);
    registered_ = true;
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    if (registered_) RenderSystem::get().remove(*this);
    registered_ = false;
}

// The frame a system starts in does not count towards its duration: playing
// from a tick, its first advance is the next frame's.
void ParticleSystem::advance(float dt) {
    if (!playing_) return;
    if (startedFrame_ == Engine::current().clock().frameCount()) return;
    time_ += dt;
    if (time_ + 1e-5 < duration) return;
    if (loop && duration > 0) {
        time_ = std::fmod(time_, static_cast<double>(duration));
    } else {
        playing_ = false;
        time_ = duration;
    }
}

void ParticleSystem::describe(Fields& f) {
    f.field("duration", duration).field("loop", loop).field("playOnAwake", playOnAwake);
}

}  // namespace engine
