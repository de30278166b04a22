// Draws the active camera's view of the loaded scenes: every visible mesh and
// skinned-mesh renderer with its material's colour, lit by the scene's lights
// and ambient colour, then sprites, particle systems and muzzle flashes as
// camera-facing quads.
#pragma once
#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/window/gl_program.h"

namespace engine::window {

using MeshGeometryBuilder = std::function<MeshGeometry(const Mesh&)>;

class SceneRenderer {
public:
    explicit SceneRenderer(MeshGeometryBuilder builder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ready() const { return meshProgram_.id() != 0 && quadProgram_.id() != 0; }
    /// Clears to the sky and draws the main camera's view into a viewport of this size.
    void draw(int width, int height);
    /// Meshes drawn in the last frame (the figure the window reports).
    int drawnLastFrame() const { return drawn_; }

private:
    // Geometry depends only on shape and bounds, so meshes alike share one buffer.
    using GeometryKey = std::tuple<int, float, float, float, float, float, float>;
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    const GpuMesh& upload(const Mesh& mesh);

    MeshGeometryBuilder builder_;
    GlProgram meshProgram_, quadProgram_;
    std::map<GeometryKey, GpuMesh> meshes_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::vector<float> quadData_;
    int drawn_ = 0;
};

}  // namespace engine::window
