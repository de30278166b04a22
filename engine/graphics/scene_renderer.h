// Draws the on-screen camera's view of the loaded scenes: every visible mesh and
// skinned-mesh renderer with its material's colour, lit by the scene's lights
// and ambient colour, then sprites, particle systems and muzzle flashes as
// camera-facing quads.
#pragma once
#include <epoxy/gl.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/graphics/gl_program.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Light;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace engine::graphics {

using MeshGeometryBuilder = std::function<MeshGeometry(const Mesh&)>;

class SceneRenderer {
public:
    explicit SceneRenderer(MeshGeometryBuilder builder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ready() const { return meshProgram_.id() != 0 && quadProgram_.id() != 0; }
    /// Clears to the sky and draws the on-screen camera's view into a viewport of
    /// this size: one walk over the loaded objects collects the frame's meshes,
    /// lights and camera-facing quads, then the meshes are drawn lit (opaque
    /// ones first) and the quads added over them.
    void draw(int width, int height);

private:
    // Geometry depends only on shape and bounds, so meshes alike share one buffer.
    using GeometryKey = std::tuple<int, float, float, float, float, float, float>;
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    const GpuMesh& upload(const Mesh& mesh);

    /// What the camera sees from where, for one frame.
    struct View {
        glm::mat4 viewProj{1};
        glm::vec3 eye{0}, right{1, 0, 0}, up{0, 1, 0};
        Color sky;
    };
    /// A mesh to draw this frame.
    struct Item {
        const Mesh* mesh;
        const Transform* t;
        Color color;
        float fall = 0;  // 0 standing .. 1 lying on its back
    };
    Color skyColor() const;
    View viewOf(const Camera& cam, int width, int height, Color sky) const;
    void collect(const Camera& cam, const View& view);
    void collectComponent(const GameObject& o, Component& comp, const View& view, double now);
    void addSprite(const GameObject& o, const SpriteRenderer& sp, const View& view);
    void addParticles(const GameObject& o, const View& view, double now);
    void addQuad(const View& view, glm::vec3 centre, float half, Color col);
    void setMeshUniforms(const Camera& cam, const View& view);
    void setLightUniforms();
    void drawMeshes();
    void drawQuads(const View& view);

    MeshGeometryBuilder builder_;
    GlProgram meshProgram_, quadProgram_;
    std::map<GeometryKey, GpuMesh> meshes_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::vector<Item> items_;
    std::vector<const Light*> lights_;
    std::vector<float> quadData_;
};

}  // namespace engine::graphics
