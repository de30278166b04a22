/*
 * Makes an offscreen OpenGL ES 3 context in stages: display, configuration, pbuffer surface,
 * context, then current. The display and surface go into their members as soon as they exist and
 * the context once it is current, so a constructor that stops early leaves a reason in error_ and
 * the later members null. The destructor frees what the members hold.
 */
#include "tests/graphics/gles_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace graphics_test {
namespace {

/// The display of a machine without a display server: Mesa's surfaceless
/// platform where it has one, else the default.
EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display can be handed out and still fail to initialise; control then falls through to
        // the default one.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) ? d : EGL_NO_DISPLAY;
}

}  // namespace

GlesContext::GlesContext(int width, int height) {
    EGLDisplay d = openDisplay();
    if (d == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return;
    }
    display_ = d;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // The call also succeeds when nothing matches, with found at 0, so both are tested.
    if (!eglChooseConfig(d, configAttribs, &config, 1, &found) || found == 0) {
        error_ = "no EGL configuration for OpenGL ES 3 on a pbuffer";
        return;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface s = eglCreatePbufferSurface(d, config, surfaceAttribs);
    if (s == EGL_NO_SURFACE) {
        error_ = "no pbuffer surface";
        return;
    }
    surface_ = s;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (c == EGL_NO_CONTEXT || !eglMakeCurrent(d, s, s, c)) {
        // context_ is not set yet, so the destructor would miss this context.
        if (c != EGL_NO_CONTEXT) eglDestroyContext(d, c);
        error_ = "no OpenGL ES 3.0 context";
        return;
    }
    context_ = c;
}

GlesContext::~GlesContext() {
    if (!display_) return;
    // EGL puts off freeing a context or surface that is still current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}

}  // namespace graphics_test
