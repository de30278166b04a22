/*
 * Keeps nothing itself: each call looks up the current RenderSystem, so lighting set under one
 * engine is not seen under the next.
 */
#include "engine/render/render_settings.h"

#include <utility>

#include "engine/render/render_system.h"

namespace engine {

MaterialRef RenderSettings::skybox() { return RenderSystem::get().skybox; }

void RenderSettings::setSkybox(MaterialRef m) { RenderSystem::get().skybox = std::move(m); }

Color RenderSettings::ambientLight() { return RenderSystem::get().ambientLight; }

void RenderSettings::setAmbientLight(Color c) { RenderSystem::get().ambientLight = c; }

}  // namespace engine
