#pragma once
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// Draws a sprite in the world (muzzle flashes, decals).
class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
};

}  // namespace engine
