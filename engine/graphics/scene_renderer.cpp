/*
 * Draws the world as the on-screen camera sees it, into whichever framebuffer is bound. Each frame
 * collect walks the world's objects and sorts their enabled components into meshes, lights and
 * camera-facing quads; the uniforms are set next, then meshes are drawn, then quads over them. The
 * lists hold raw pointers into the world and are refilled every frame, so they are meant for the
 * draw that filled them. Mesh geometry is uploaded on first use and kept on the GPU until the
 * renderer is destroyed.
 */
#include "engine/graphics/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine::graphics {
namespace {

// Must equal the array sizes in kMeshVs: setLightUniforms uploads this many entries whatever the
// count in use.
constexpr int kMaxLights = 4;
// The dusk the yard stands in when a scene sets no sky of its own.
constexpr Color kDefaultSky{0.46f, 0.52f, 0.60f, 1};
// Far geometry fades into the sky, which hides the far plane and reads as haze.
constexpr float kFogStart = 40, kFogEnd = 140;
// Flames and sparks: a few quads per system rising through one cycle.
constexpr int kParticlesPerSystem = 10;
// The alpha is that of a newborn particle; addParticles scales it down to nothing over the
// particle's life.
constexpr Color kFlameColor{1.0f, 0.55f, 0.12f, 0.85f};
constexpr float kSpotSize = 0.3f;  // metres
// Faces turned from the sun still catch the sky: a fill from above.
constexpr float kSkyFill = 0.35f;

// Lighting is worked out per vertex: the level is flat-faced boxes, for which
// that is exact under the sun, and the software renderer's time goes on the
// pixels. Fog stays per pixel, since the ground is one quad 100 m across.
const char* kMeshVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uViewProj;
uniform mat3 uNormal;
uniform vec3 uAmbient;
uniform float uSkyFill;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // xyz: direction towards the light (w = 0) or position (w = 1)
uniform vec4 uLightColor[4];  // rgb × intensity, a: range
out vec3 vLight;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vec3 n = normalize(uNormal * aNormal);
    vec3 light = uAmbient + uSkyFill * (0.5 + 0.5 * n.y);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = uLightPos[i].xyz;
        float fall = 1.0;
        if (uLightPos[i].w > 0.5) {
            vec3 d = uLightPos[i].xyz - w.xyz;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            fall = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
            fall *= fall;
        }
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall;
    }
    vLight = light;
    gl_Position = uViewProj * w;
}
)";

// Fog replaces the lit colour but leaves alpha alone. With fog from 40 to 140, a pixel 90 m from
// the eye gets f = 0.5, half its own colour and half sky.
const char* kMeshFs = R"(in vec3 vLight;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye, uSky;
uniform vec2 uFog;
out vec4 oColor;
void main() {
    float f = clamp((length(vWorld - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    oColor = vec4(mix(uColor.rgb * vLight, uSky, f), uColor.a);
}
)";

// Corners arrive already in world space from addQuad, so there is no model matrix. The three
// locations follow the {3, 2, 4} layout given to makeInterleaved.
const char* kQuadVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A soft round spot: flames, smoke and flashes without textures.
const char* kQuadFs = R"(in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    oColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - r, 0.0, 1.0));
}
)";

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// Scale applies first, then rotation, then translation. The glm constructor used here takes w
// first, unlike the x, y, z, w order in which quaternions are often written.
glm::mat4 modelMatrix(const Transform& t) {
    const Quat q = t.rotation();
    const glm::mat4 r = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return glm::scale(glm::translate(glm::mat4(1), toGlm(t.position())) * r, toGlm(t.lossyScale()));
}

/// Cheap per-particle noise: the same particle moves the same way every frame.
float hash(int i, int salt) {
    // Unsigned arithmetic lets the products wrap harmlessly. The low 16 bits become a value from 0
    // to 1, both ends included; a different salt gives the same particle an unrelated number.
    uint32_t x = static_cast<uint32_t>(i) * 747796405u + static_cast<uint32_t>(salt) * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffff) / 65535.0f;
}

Color drawnColorOf(const Renderer& r) { return r.sharedMaterial() ? r.sharedMaterial()->drawnColor() : Color::white(); }

/// Bodies have no bones here: one whose animator plays a death ("Dead",
/// "Death") tips over backwards about its feet through the first half of it.
float fallOf(const GameObject& o) {
    const auto* anim = o.getInParent<Animator>();
    if (!anim || !anim->isActiveAndEnabled()) return 0;
    const AnimatorStateInfo st = anim->currentState();
    if (!st.isTag("Dead") && !st.isTag("Death")) return 0;
    // At a quarter of the clip the result is 0.5, at half it reaches 1, and the clamp holds the
    // body down from then on.
    return std::clamp(st.normalizedTime * 2, 0.0f, 1.0f);
}

}  // namespace

SceneRenderer::SceneRenderer(MeshGeometryBuilder builder) : builder_(std::move(builder)) {
    meshProgram_.build("mesh", kMeshVs, kMeshFs);
    quadProgram_.build("sprite", kQuadVs, kQuadFs);
    makeInterleaved(quadVao_, quadVbo_, {3, 2, 4});  // position, spot coordinates, colour
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
}

// Meshes are matched by shape and bounds, not by address, so two mesh objects with equal values
// share one GPU copy, and a mesh whose bounds change gets a new one.
const SceneRenderer::GpuMesh& SceneRenderer::upload(const Mesh& mesh) {
    const GeometryKey key{static_cast<int>(mesh.shape), mesh.boundsSize.x, mesh.boundsSize.y, mesh.boundsSize.z,
                          mesh.boundsCenter.x, mesh.boundsCenter.y, mesh.boundsCenter.z};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    // The entry is made before the geometry is built, so a mesh that yields no triangles is
    // remembered too and the builder is not asked again each frame. drawMeshes passes over entries
    // whose count is zero.
    GpuMesh& g = meshes_[key];
    if (!builder_) return g;
    const MeshGeometry geo = builder_(mesh);
    if (geo.indices.empty()) return g;
    std::vector<float> data;
    data.reserve(geo.positions.size() * 6);
    for (size_t i = 0; i < geo.positions.size(); ++i) {
        // A position without a matching normal is given one pointing up, so the buffer keeps six
        // floats per vertex.
        const Vec3 p = geo.positions[i], n = i < geo.normals.size() ? geo.normals[i] : Vec3::up();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    makeInterleaved(g.vao, g.vbo, {3, 3});  // position, normal
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    // The index buffer binding is recorded in the vertex array, so this must happen while the
    // array from makeInterleaved is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.indices.size() * sizeof(uint32_t)),
                 geo.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(geo.indices.size());
    return g;
}

// The clear comes before the early return, so a frame without a camera still shows plain sky. The
// steps after it depend on their order: collect fills the lists that the others read, and the
// quads test against the depth the meshes have written.
void SceneRenderer::draw(int width, int height) {
    const Color sky = skyColor();
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* cam = Camera::onScreen();
    if (!cam || !ready() || width <= 0 || height <= 0) return;

    const View view = viewOf(*cam, width, height, sky);
    collect(*cam, view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // With culling off, the winding of a builder's triangles does not matter.
    glDisable(GL_CULL_FACE);
    setMeshUniforms(*cam, view);
    drawMeshes();
    drawQuads(view);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

Color SceneRenderer::skyColor() const {
    const RenderSystem& rs = RenderSystem::get();
    return rs.skybox ? rs.skybox->color : kDefaultSky;
}

SceneRenderer::View SceneRenderer::viewOf(const Camera& cam, int width, int height, Color sky) const {
    const Transform& ct = cam.transform();
    View v;
    v.eye = toGlm(ct.position());
    const glm::mat4 look = glm::lookAtLH(v.eye, v.eye + toGlm(ct.forward()), toGlm(ct.up()));
    // Left-handed, with depth running from -1 to 1 as GL clips it; the depth of field shader
    // undoes this same mapping. The division by height relies on draw having turned away empty
    // sizes.
    const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.fieldOfView),
                                                 static_cast<float>(width) / static_cast<float>(height),
                                                 cam.nearClipPlane, cam.farClipPlane);
    v.viewProj = proj * look;
    v.right = toGlm(ct.right());
    v.up = toGlm(ct.up());
    v.sky = sky;
    return v;
}

// Appends two triangles, six vertices of nine floats, in the layout of the quad buffer. The
// corners are spread along the camera's right and up, so the quad always faces the view; half is
// half the side, so 0.5 gives a quad one metre across.
void SceneRenderer::addQuad(const View& view, glm::vec3 c, float half, Color col) {
    const glm::vec3 r = view.right * half, u = view.up * half;
    const glm::vec3 p[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : {0, 1, 2, 0, 2, 3})
        quadData_.insert(quadData_.end(), {p[k].x, p[k].y, p[k].z, uv[k][0], uv[k][1], col.r, col.g, col.b, col.a});
}

void SceneRenderer::collect(const Camera& cam, const View& view) {
    items_.clear();
    lights_.clear();
    quadData_.clear();
    const double now = time().timePrecise();
    for (GameObject* o : world().allObjects()) {
        // Masking the layer with 31 keeps the shift inside 32 bits; layer 5 tests the bit worth
        // 32. The mask applies to whole objects, so a light on a layer the camera leaves out does
        // not light the scene either.
        if (!o->activeInHierarchy() || !(cam.cullingMask & (1 << (o->layer & 31)))) continue;
        for (auto& c : o->components()) {
            Component* comp = c.get();
            if (comp->isActiveAndEnabled()) collectComponent(*o, *comp, view, now);
        }
    }
}

// Sorts one enabled component into the list that draws it; other kinds fall through and are
// ignored. Only skinned meshes get a fall, and a mesh renderer without a filter or a mesh adds
// nothing.
void SceneRenderer::collectComponent(const GameObject& o, Component& comp, const View& view, double now) {
    if (auto* mr = dynamic_cast<MeshRenderer*>(&comp)) {
        auto* f = o.get<MeshFilter>();
        if (f && f->sharedMesh)
            items_.push_back({f->sharedMesh.get(), &o.transform(), drawnColorOf(*mr)});
    } else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(&comp)) {
        if (sk->sharedMesh)
            items_.push_back({sk->sharedMesh.get(), &o.transform(), drawnColorOf(*sk), fallOf(o)});
    } else if (auto* sp = dynamic_cast<SpriteRenderer*>(&comp)) {
        addSprite(o, *sp, view);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&comp)) {
        if (ps->isPlaying() || ps->isPaused()) addParticles(o, view, now);
    } else if (auto* l = dynamic_cast<Light*>(&comp)) {
        // Lights are taken in the order the world lists them, not by distance or brightness, until
        // the list is full.
        if (static_cast<int>(lights_.size()) < kMaxLights) lights_.push_back(l);
    }
}

void SceneRenderer::addSprite(const GameObject& o, const SpriteRenderer& sp, const View& view) {
    // A sprite without a picture of its own size shows as a spot of a standard size.
    const float pixels = sp.sprite ? std::max(sp.sprite->size.x, sp.sprite->size.y) : 0;
    // A 64 x 32 sprite at 100 pixels per unit is 0.64 across, since the longer side counts. The
    // sprite pointer is followed only when pixels exceeds 1, which a missing sprite never reaches.
    const float size = pixels > 1 ? pixels / std::max(sp.sprite->pixelsPerUnit, 1.0f) : kSpotSize;
    Color col = sp.color;
    if (sp.sharedMaterial()) {
        const Color m = sp.sharedMaterial()->color;
        col = {col.r * m.r, col.g * m.g, col.b * m.b, col.a * m.a};
    }
    const Vec3 s = o.transform().lossyScale();
    addQuad(view, toGlm(o.transform().position()), 0.5f * size * std::max({s.x, s.y, s.z}), col);
}

void SceneRenderer::addParticles(const GameObject& o, const View& view, double now) {
    const Vec3 s = o.transform().lossyScale();
    const float scale = std::max({s.x, s.y, s.z});
    const glm::vec3 base = toGlm(o.transform().position());
    for (int i = 0; i < kParticlesPerSystem; ++i) {
        // Each particle rises and shrinks over its own phase of a one-second life.
        const float life = std::fmod(static_cast<float>(now) + hash(i, 1), 1.0f);
        const glm::vec3 p = base + scale * glm::vec3((hash(i, 2) - 0.5f) * 0.5f, life * 0.9f - 0.3f,
                                                     (hash(i, 3) - 0.5f) * 0.5f);
        Color col = kFlameColor;
        col.a *= 1 - life;
        addQuad(view, p, scale * (0.35f - 0.2f * life), col);
    }
}

void SceneRenderer::setMeshUniforms(const Camera& cam, const View& view) {
    glUseProgram(meshProgram_.id());
    glUniformMatrix4fv(meshProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    const Color amb = RenderSystem::get().ambientLight;
    glUniform3f(meshProgram_.uniform("uAmbient"), amb.r, amb.g, amb.b);
    glUniform3f(meshProgram_.uniform("uEye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(meshProgram_.uniform("uSky"), view.sky.r, view.sky.g, view.sky.b);
    glUniform1f(meshProgram_.uniform("uSkyFill"), kSkyFill);
    // When the far plane is nearer than the fog's end, the fog closes at the far plane instead, so
    // geometry has already turned to sky where it is clipped.
    glUniform2f(meshProgram_.uniform("uFog"), kFogStart, std::min(kFogEnd, cam.farClipPlane));
    setLightUniforms();
}

void SceneRenderer::setLightUniforms() {
    float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
    int count = 0;
    const bool hasSun =
        std::any_of(lights_.begin(), lights_.end(), [](const Light* l) { return l->type == LightType::Directional; });
    if (!hasSun) {
        // A scene without a sun still reads: a low one from behind the player's start.
        const glm::vec3 d = glm::normalize(glm::vec3(0.4f, 1.0f, -0.3f));
        pos[0] = d.x, pos[1] = d.y, pos[2] = d.z, pos[3] = 0;
        col[0] = col[1] = col[2] = 0.7f, col[3] = 1;
        count = 1;
    }
    for (const Light* l : lights_) {
        if (count == kMaxLights) break;
        const Transform& lt = l->transform();
        float* p = pos + 4 * count;
        float* c = col + 4 * count;
        if (l->type == LightType::Directional) {
            // The shader wants the direction towards the light, the reverse of the way it shines.
            const Vec3 d = -lt.forward();
            p[0] = d.x, p[1] = d.y, p[2] = d.z, p[3] = 0;
        } else {
            const Vec3 at = lt.position();
            p[0] = at.x, p[1] = at.y, p[2] = at.z, p[3] = 1;
        }
        c[0] = l->color.r * l->intensity, c[1] = l->color.g * l->intensity, c[2] = l->color.b * l->intensity;
        // The shader divides distance by this, so it must not be zero. At range 10, a vertex 5
        // away gets (1 - 0.5) squared, a quarter of the light.
        c[3] = std::max(l->range, 0.01f);
        ++count;
    }
    glUniform1i(meshProgram_.uniform("uLightCount"), count);
    glUniform4fv(meshProgram_.uniform("uLightPos"), kMaxLights, pos);
    glUniform4fv(meshProgram_.uniform("uLightColor"), kMaxLights, col);
}

// See-through meshes keep the order they were collected in and are not sorted by distance.
// Blending is switched on at the first of them and stays on, which works because no opaque mesh
// follows; draw switches it off at the end.
void SceneRenderer::drawMeshes() {
    const GLint uModel = meshProgram_.uniform("uModel"), uNormal = meshProgram_.uniform("uNormal"),
                uColor = meshProgram_.uniform("uColor");
    // Opaque first, then see-through meshes over them.
    std::stable_partition(items_.begin(), items_.end(), [](const Item& i) { return i.color.a >= 1; });
    bool blending = false;
    for (const Item& it : items_) {
        const GpuMesh& g = upload(*it.mesh);
        if (!g.count) continue;
        if (it.color.a < 1 && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            blending = true;
        }
        glm::mat4 model = modelMatrix(*it.t);
        // The turn is applied in the mesh's own space, before its scale, rotation and position. A
        // fall of 1 swings its up axis a full 90 degrees onto its backward axis, and 0.5 gives 45
        // degrees.
        if (it.fall > 0) model = glm::rotate(model, -glm::half_pi<float>() * it.fall, glm::vec3(1, 0, 0));
        // The inverse transpose keeps normals perpendicular to their faces when the scale differs
        // by axis; the shader restores their length.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor, it.color.r, it.color.g, it.color.b, it.color.a);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::drawQuads(const View& view) {
    if (quadData_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // light adds up: flames and flashes glow
    // Quads are still hidden by nearer meshes, but without depth writes they do not cut into one
    // another, so they need no sorting.
    glDepthMask(GL_FALSE);
    glUseProgram(quadProgram_.id());
    glUniformMatrix4fv(quadProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadData_.size() * sizeof(float)), quadData_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadData_.size() / 9));
    // Must be restored, because glClear obeys the depth mask and the next frame would otherwise
    // keep this frame's depth.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::graphics
