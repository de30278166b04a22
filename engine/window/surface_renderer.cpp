/*
 * Puts a frame together from the scene, the camera's image effects and the UI with its text. The
 * effects wrap the scene: they begin, the scene draws, they finish. The UI goes on last, so the
 * effects do not touch it.
 */
#include "engine/window/surface_renderer.h"

#include <epoxy/gl.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/window/camera_effects.h"
#include "engine/window/text_engine.h"
#include "engine/window/ui_renderer.h"

namespace engine::window {
namespace {

constexpr const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

}  // namespace

SurfaceRenderer::SurfaceRenderer(const SurfaceConfig& config)
    : scene_(std::make_unique<SceneRenderer>(config.meshGeometry)),
      effects_(std::make_unique<CameraEffects>()),
      text_(std::make_unique<TextEngine>()) {
    const std::string regular = config.font.empty() ? kNotoRegular : config.font;
    // The system's bold font is used only when the config names no font at all and the file
    // exists. A custom regular font without a bold one leaves bold empty.
    const std::string bold = config.boldFont.empty() && config.font.empty() && std::filesystem::exists(kNotoBold)
                                 ? std::string(kNotoBold)
                                 : config.boldFont;
    text_->open(regular, config.fontFace, bold);
    ui_ = std::make_unique<UiRenderer>(*text_, config.spritePicture);
}

// Defined here, where the parts' types are complete, because the header only forward-declares
// three of them.
SurfaceRenderer::~SurfaceRenderer() = default;

void SurfaceRenderer::draw(int width, int height, const GameObject* hovered) {
    drawView(width, height, true);
    ui_->draw(width, height, hovered);
}

void SurfaceRenderer::drawView(int width, int height, bool shown) {
    const EffectSettings fx = CameraEffects::of(Camera::main(), time().unscaledDeltaTime());
    effects_->begin(fx, width, height);
    scene_->draw(width, height);
    effects_->finish(fx, width, height, shown);
}

void SurfaceRenderer::forgetHistory() { effects_->forgetHistory(); }

}  // namespace engine::window
