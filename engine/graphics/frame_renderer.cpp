/*
 * Runs one frame in order: the on-screen camera's view is drawn between the effects' begin and
 * finish, then the UI goes over the result in framebuffer 0. A skipped frame takes the same path
 * through drawView without the UI, and only while a motion blur needs feeding. The renderers hold
 * GL objects, so their context must be current at construction, at each draw and at destruction.
 */
#include "engine/graphics/frame_renderer.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/graphics/gl_program.h"
#include "engine/graphics/text_engine.h"
#include "engine/graphics/ui_renderer.h"
#include "engine/render/camera.h"

namespace engine::graphics {
namespace {

constexpr const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

}  // namespace

// The text engine comes before the UI renderer, which is given a reference to it; members are
// destroyed in reverse order, so the UI renderer also goes first.
FrameRenderer::FrameRenderer(const FrameConfig& config) {
    scene_ = std::make_unique<SceneRenderer>(config.meshGeometry);
    effects_ = std::make_unique<CameraEffects>();
    text_ = std::make_unique<TextEngine>();
    const std::string regular = config.font.empty() ? kNotoRegular : config.font;
    // The system's bold face is taken only when neither path is configured and the file exists; a
    // custom regular font without a bold passes an empty bold path.
    const std::string bold = config.boldFont.empty() && config.font.empty() && std::filesystem::exists(kNotoBold)
                                 ? std::string(kNotoBold)
                                 : config.boldFont;
    text_->open(regular, config.fontFace, bold);
    ui_ = std::make_unique<UiRenderer>(*text_, config.spritePicture);
}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::ready() const { return scene_->ready() && ui_->ready(); }

// begin and finish must get the same settings and size, since both test them to decide whether the
// effects' target is in use.
void FrameRenderer::drawView(int width, int height, bool shown) {
    const EffectSettings fx = CameraEffects::of(Camera::onScreen(), time().unscaledDeltaTime());
    effects_->begin(fx, width, height);
    scene_->draw(width, height);
    effects_->finish(fx, width, height, shown);
}

void FrameRenderer::draw(int width, int height, const GameObject* hovered) {
    drawView(width, height, true);
    ui_->draw(width, height, hovered);
}

void FrameRenderer::skipFrame(int width, int height) {
    if (CameraEffects::of(Camera::onScreen(), time().unscaledDeltaTime()).blur > 0) drawView(width, height, false);
    else forgetHistory();
}

void FrameRenderer::forgetHistory() { effects_->forgetHistory(); }

std::vector<uint8_t> FrameRenderer::readPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up. The picture is opaque, as shown.
    std::vector<uint8_t> top(pixels.size());
    // With height 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    top.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    for (size_t i = 3; i < top.size(); i += 4) top[i] = 255;
    return top;
}

}  // namespace engine::graphics
