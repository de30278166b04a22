/*
 * Turns shader sources into linked programs and lays out interleaved vertex buffers for the
 * renderers. A build compiles both stages behind the prelude that suits the current context, links
 * them, and leaves a nonzero id only on success. Everything here calls GL or asks about the
 * context, so one must be current, including when a program is destroyed.
 */
#include "engine/graphics/gl_program.h"

#include "engine/core/log.h"

namespace engine::graphics {
namespace {

constexpr const char* kDesktopPrelude = "#version 330 core\n";
// ES fragment shaders have no default float precision; the phone GPUs this
// targets all run highp there, and the fog and lighting need it.
constexpr const char* kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";

// Returns 0 on failure, which is never a valid shader name. The prelude is the first of the two
// strings because GLSL wants its version line before any other code.
GLuint compile(const char* what, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    const char* parts[2] = {shaderPrelude(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log(std::string("graphics: the ") + what + " shader does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool onGles() { return !epoxy_is_desktop_gl(); }

const char* shaderPrelude() { return onGles() ? kEsPrelude : kDesktopPrelude; }

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* what, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(what, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both; whichever did
    // compile is released here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion, and GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(id_, sizeof info, nullptr, info);
        log(std::string("graphics: the ") + what + " shaders do not link: " + info);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

// For sizes {3, 2, 4} the stride is 9 floats (36 bytes) and the attributes start at bytes 0, 12
// and 20. Nonzero names passed in are reused rather than generated.
void makeInterleaved(GLuint& vao, GLuint& vbo, std::initializer_list<int> sizes) {
    if (!vao) glGenVertexArrays(1, &vao);
    if (!vbo) glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    int stride = 0;
    for (int n : sizes) stride += n;
    GLuint location = 0;
    size_t offset = 0;
    for (int n : sizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, n, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(n);
    }
}

}  // namespace engine::graphics
