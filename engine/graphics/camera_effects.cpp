#include "engine/graphics/camera_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/depth_of_field.h"
#include "engine/render/motion_blur.h"

namespace engine::graphics {
namespace {

// Past this the picture would hardly change any more: a blinded player still sees the yard move.
constexpr float kMostBlur = 0.95f;
// The blur behind a menu spreads this many pixels at a 720-line screen and full aperture.
constexpr float kDofRadius = 24;
// The blurred picture is made at a quarter of the screen's size each way: a
// sixteenth of the pixels to filter, which the software renderer notices.
constexpr int kDofScale = 4;

// One triangle over the whole target, its corners from the vertex number.
const char* kFullVs = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFs = R"(in vec2 vUv;
uniform sampler2D uSrc;
out vec4 oColor;
void main() { oColor = vec4(texture(uSrc, vUv).rgb, 1.0); }
)";

// Four filtered taps, each between four texels: the mean of a 4 x 4 block.
const char* kDownFs = R"(in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
    vec3 c = texture(uSrc, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSrc, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSrc, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSrc, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    oColor = vec4(c * 0.25, 1.0);
}
)";

// Nine taps along one axis with binomial weights; run once across, once down.
const char* kBlurFs = R"(in vec2 vUv;
uniform sampler2D uSrc;
uniform vec2 uStep;
out vec4 oColor;
const float w[5] = float[](0.2734375, 0.21875, 0.109375, 0.03125, 0.00390625);
void main() {
    vec3 c = texture(uSrc, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i)
        c += (texture(uSrc, vUv + uStep * float(i)).rgb + texture(uSrc, vUv - uStep * float(i)).rgb) * w[i];
    oColor = vec4(c, 1.0);
}
)";

// Sharp where the view lies on the focal plane, the blurred picture from
// half or twice its distance on (the sky counts as far).
const char* kCompositeFs = R"(in vec2 vUv;
uniform sampler2D uSharp, uBlurred, uDepth;
uniform vec2 uClip;
uniform float uFocus;
out vec4 oColor;
void main() {
    float z = texture(uDepth, vUv).r * 2.0 - 1.0;
    float d = 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
    float w = clamp(2.0 * abs(d - uFocus) / max(d, 1e-4), 0.0, 1.0);
    oColor = vec4(mix(texture(uSharp, vUv).rgb, texture(uBlurred, vUv).rgb, w), 1.0);
}
)";

GLuint makeTexture(GLint format, GLenum kind, GLenum type, int width, int height, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, kind, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void bindTexture(int unit, GLuint texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

CameraEffects::CameraEffects() {
    copyProgram_.build("copy", kFullVs, kCopyFs);
    downProgram_.build("downsample", kFullVs, kDownFs);
    blurProgram_.build("blur", kFullVs, kBlurFs);
    compositeProgram_.build("depth of field", kFullVs, kCompositeFs);
    glGenVertexArrays(1, &vao_);  // the core profile draws nothing without one, even with no attributes
}

CameraEffects::~CameraEffects() {
    release();
    glDeleteVertexArrays(1, &vao_);
}

bool CameraEffects::ready() const {
    return copyProgram_.id() && downProgram_.id() && blurProgram_.id() && compositeProgram_.id();
}

EffectSettings CameraEffects::of(const Camera* cam, float frameSeconds) {
    EffectSettings fx;
    if (!cam) return fx;
    fx.nearClip = cam->nearClipPlane;
    fx.farClip = cam->farClipPlane;
    const GameObject& o = cam->gameObject();
    if (const auto* mb = o.get<MotionBlur>(); mb && mb->isActiveAndEnabled() && mb->blurAmount > 0.005f) {
        const float perFrame = std::min(mb->blurAmount, kMostBlur);
        fx.blur = std::pow(perFrame, std::clamp(frameSeconds, 0.001f, 0.1f) * 60.0f);
    }
    if (const auto* dof = o.get<DepthOfField>(); dof && dof->isActiveAndEnabled() && dof->aperture > 0) {
        fx.depthOfField = true;
        fx.focalDistance = dof->focalDistance;
        fx.aperture = std::min(dof->aperture, 1.0f);
    }
    return fx;
}

void CameraEffects::release() {
    for (Target* t : {&scene_, &history_, &small_[0], &small_[1]}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->color);
        *t = {};
    }
    glDeleteTextures(1, &sceneDepth_);
    sceneDepth_ = 0;
    historyValid_ = false;
}

void CameraEffects::resize(int width, int height) {
    if (scene_.width == width && scene_.height == height) return;
    release();
    auto make = [](Target& t, GLint format, GLenum type, int w, int h) {
        t.width = w;
        t.height = h;
        t.color = makeTexture(format, GL_RGBA, type, w, h, GL_LINEAR);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    };
    make(scene_, GL_RGBA8, GL_UNSIGNED_BYTE, width, height);
    sceneDepth_ = makeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
    // Half floats: a long trail blended in bytes would leave a ghost that never fades.
    make(history_, GL_RGBA16F, GL_HALF_FLOAT, width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // OpenGL ES draws into half floats only by extension; without it the trail keeps bytes.
        if (!loggedByteHistory_) log("graphics: no half-float targets here; the motion blur's trail is kept in bytes");
        loggedByteHistory_ = true;
        glDeleteFramebuffers(1, &history_.fbo);
        glDeleteTextures(1, &history_.color);
        make(history_, GL_RGBA8, GL_UNSIGNED_BYTE, width, height);
    }
    const int sw = std::max(1, (width + kDofScale - 1) / kDofScale), sh = std::max(1, (height + kDofScale - 1) / kDofScale);
    make(small_[0], GL_RGBA8, GL_UNSIGNED_BYTE, sw, sh);
    make(small_[1], GL_RGBA8, GL_UNSIGNED_BYTE, sw, sh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CameraEffects::begin(const EffectSettings& fx, int width, int height) {
    if (!fx.any() || !ready() || width <= 0 || height <= 0) {
        historyValid_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
}

void CameraEffects::pass(const GlProgram& program, const Target& into) {
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    glViewport(0, 0, into.width, into.height);
    glUseProgram(program.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void CameraEffects::finish(const EffectSettings& fx, int width, int height, bool shown) {
    if (!fx.any() || !ready() || width <= 0 || height <= 0) return;
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(vao_);
    const Target* picture = &scene_;
    if (fx.blur > 0) {
        // history = this frame × (1 − blur) + history × blur; the first frame of a trail is itself.
        glUseProgram(copyProgram_.id());
        glUniform1i(copyProgram_.uniform("uSrc"), 0);
        bindTexture(0, scene_.color);
        if (historyValid_) {
            glEnable(GL_BLEND);
            glBlendColor(0, 0, 0, 1 - fx.blur);
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        }
        pass(copyProgram_, history_);
        glDisable(GL_BLEND);
        historyValid_ = true;
        picture = &history_;
    } else {
        historyValid_ = false;
    }
    if (shown && fx.depthOfField) {
        glUseProgram(downProgram_.id());
        glUniform1i(downProgram_.uniform("uSrc"), 0);
        glUniform2f(downProgram_.uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
        bindTexture(0, picture->color);
        pass(downProgram_, small_[0]);

        // The spread in small texels, over the four taps each side.
        const float radius = fx.aperture * kDofRadius * static_cast<float>(height) / 720.0f;
        const float step = std::max(radius / (kDofScale * 4.0f), 0.5f);
        glUseProgram(blurProgram_.id());
        glUniform1i(blurProgram_.uniform("uSrc"), 0);
        glUniform2f(blurProgram_.uniform("uStep"), step / static_cast<float>(small_[0].width), 0);
        bindTexture(0, small_[0].color);
        pass(blurProgram_, small_[1]);
        glUseProgram(blurProgram_.id());
        glUniform2f(blurProgram_.uniform("uStep"), 0, step / static_cast<float>(small_[0].height));
        bindTexture(0, small_[1].color);
        pass(blurProgram_, small_[0]);

        glUseProgram(compositeProgram_.id());
        glUniform1i(compositeProgram_.uniform("uSharp"), 0);
        glUniform1i(compositeProgram_.uniform("uBlurred"), 1);
        glUniform1i(compositeProgram_.uniform("uDepth"), 2);
        glUniform2f(compositeProgram_.uniform("uClip"), fx.nearClip, fx.farClip);
        glUniform1f(compositeProgram_.uniform("uFocus"), fx.focalDistance);
        bindTexture(0, picture->color);
        bindTexture(1, small_[0].color);
        bindTexture(2, sceneDepth_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        bindTexture(2, 0);
        bindTexture(1, 0);
    } else if (shown) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    bindTexture(0, 0);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

}  // namespace engine::graphics
