// Small OpenGL helpers the renderers share: a shader program built from two
// sources, with its uniforms looked up by name once. Shaders are written once
// in the common ground of GLSL 3.30 and GLSL ES 3.00, without a version line:
// the program puts the current context's own in front (desktop OpenGL 3.3 or
// OpenGL ES 3.0, with default precisions on ES).
#pragma once
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace engine::graphics {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links, each source after shaderPrelude(); false (and a
    /// log line naming `what`) on a driver error.
    bool build(const char* what, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// The lines every shader starts with on the context current now.
const char* shaderPrelude();
/// The context current now is OpenGL ES rather than desktop OpenGL.
bool onGles();

/// A vertex array over one buffer of interleaved floats, one attribute per
/// entry of `sizes` (floats each) at locations 0, 1, 2, ...; both stay bound.
void makeInterleaved(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes);

}  // namespace engine::graphics
