// The visible body of a small prop: a mesh of a given size and a material.
#pragma once
#include "engine/core/game_object.h"

namespace content {

void propLook(engine::GameObject& root, const char* mesh, engine::Vec3 size, engine::Color colour);

}  // namespace content
