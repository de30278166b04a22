// Per-engine render state: screen, quality, scene lighting, device info, the
// enabled cameras, the playing particle systems and the virtual cameras. A
// Service, so every engine (and every test) starts from the defaults.
//
// Frame hooks: particle playback advances after the ticks (game time); the
// live virtual camera places the main camera in the render phase, after the
// late ticks.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class ParticleSystem;
class VirtualCamera;

class RenderSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Render;
    /// The render state of the current engine (a fallback state, with a log line, when no engine exists).
    static RenderSystem& get();

    // Screen
    int32_t screenWidth = 1920;
    int32_t screenHeight = 1080;
    bool fullScreen = true;
    int32_t resolutionChanges = 0;
    // Quality
    int32_t antiAliasing = 0;
    int32_t masterTextureLimit = 0;
    int32_t qualityLevel = 5;
    // Scene lighting
    MaterialRef skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    // Device
    int32_t graphicsMemoryMB = 4096;

    const std::vector<Camera*>& cameras() const { return cameras_; }
    VirtualCamera* liveVirtualCamera() const;

    void afterTicks() override;
    void render() override;

    // Registration by the components themselves (enable / disable).
    void add(Camera& c);
    void remove(Camera& c);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    void add(VirtualCamera& v);
    void remove(VirtualCamera& v);

private:
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<VirtualCamera*> virtuals_;
    uint64_t enableCounter_ = 0;
};

}  // namespace engine
