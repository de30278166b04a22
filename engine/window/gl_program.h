// Small OpenGL helpers the window's renderers share: a shader program built
// from two sources, with its uniforms looked up by name once.
#pragma once
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace engine::window {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (and a log line naming `what`) on a driver error.
    bool build(const char* what, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// A vertex array over one buffer of interleaved floats, one attribute per
/// entry of `sizes` (floats each) at locations 0, 1, 2, ...; both stay bound.
void makeInterleaved(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes);

}  // namespace engine::window
