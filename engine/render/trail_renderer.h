#pragma once
#include "engine/render/renderer.h"

namespace engine {

/// Draws a fading trail behind a moving object (melee swings).
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;  // seconds a trail point lives
    float startWidth = 0.1f, endWidth = 0.0f;
    bool emitting = true;
    /// Removes the trail drawn so far.
    void clear() { ++clears_; }
    int clearCount() const { return clears_; }

private:
    int clears_ = 0;
};

}  // namespace engine
