// What a phone gives the game library and a test machine has not: a GL
// context made current on the drawing thread, as a GL surface view makes one
// (here an EGL pbuffer on Mesa, without any display), the picture read back,
// and a look into the preference file the library keeps. Loaded by the Java
// phone tests beside the library itself; the phone never has it.
//
//   static native String makeCurrent(int width, int height, boolean gles);  // null when refused
//   static native int[] readPixels(int width, int height);                  // ARGB, top row first
//   static native void clear();                                             // to magenta
//   static native void release();
//   static native int storedInt(String prefsPath, String key, int fallback);
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/prefs.h"

namespace {

EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLSurface gSurface = EGL_NO_SURFACE;
EGLContext gContext = EGL_NO_CONTEXT;

std::string utf(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

EGLDisplay display() {
    // No window system: Mesa's surfaceless platform, where there is one.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

jstring JNICALL makeCurrent(JNIEnv* env, jclass, jint width, jint height, jboolean gles) {
    gDisplay = display();
    if (gDisplay == EGL_NO_DISPLAY || !eglInitialize(gDisplay, nullptr, nullptr)) return nullptr;
    const EGLint renderable = gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(gDisplay, configAttributes, &config, 1, &found) || found < 1) return nullptr;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    gSurface = eglCreatePbufferSurface(gDisplay, config, surfaceAttributes);
    if (gSurface == EGL_NO_SURFACE) return nullptr;
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return nullptr;
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    const EGLint glAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    gContext = eglCreateContext(gDisplay, config, EGL_NO_CONTEXT, gles ? esAttributes : glAttributes);
    if (gContext == EGL_NO_CONTEXT || !eglMakeCurrent(gDisplay, gSurface, gSurface, gContext)) return nullptr;
    return env->NewStringUTF(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

jintArray JNICALL readPixels(JNIEnv* env, jclass, jint width, jint height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom-up; a picture's top-down.
    std::vector<jint> argb(static_cast<size_t>(width) * height);
    for (jint y = 0; y < height; ++y)
        for (jint x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
            argb[static_cast<size_t>(y) * width + x] =
                static_cast<jint>(0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
        }
    jintArray out = env->NewIntArray(static_cast<jsize>(argb.size()));
    if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(argb.size()), argb.data());
    return out;
}

void JNICALL clear(JNIEnv*, jclass) {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

void JNICALL release(JNIEnv*, jclass) {
    if (gDisplay == EGL_NO_DISPLAY) return;
    eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (gContext != EGL_NO_CONTEXT) eglDestroyContext(gDisplay, gContext);
    if (gSurface != EGL_NO_SURFACE) eglDestroySurface(gDisplay, gSurface);
    eglTerminate(gDisplay);
    gDisplay = EGL_NO_DISPLAY;
    gSurface = EGL_NO_SURFACE;
    gContext = EGL_NO_CONTEXT;
}

jint JNICALL storedInt(JNIEnv* env, jclass, jstring path, jstring key, jint fallback) {
    auto prefs = engine::FilePrefs::open(utf(env, path));
    return prefs ? prefs->getInt(utf(env, key), fallback) : fallback;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* e = nullptr;
    if (vm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    auto* env = static_cast<JNIEnv*>(e);
    jclass kit = env->FindClass("PhoneTestKit");
    if (!kit) return JNI_ERR;
    const JNINativeMethod natives[] = {
        {const_cast<char*>("makeCurrent"), const_cast<char*>("(IIZ)Ljava/lang/String;"),
         reinterpret_cast<void*>(&makeCurrent)},
        {const_cast<char*>("readPixels"), const_cast<char*>("(II)[I"), reinterpret_cast<void*>(&readPixels)},
        {const_cast<char*>("clear"), const_cast<char*>("()V"), reinterpret_cast<void*>(&clear)},
        {const_cast<char*>("release"), const_cast<char*>("()V"), reinterpret_cast<void*>(&release)},
        {const_cast<char*>("storedInt"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;I)I"),
         reinterpret_cast<void*>(&storedInt)},
    };
    const jint registered = env->RegisterNatives(kit, natives, static_cast<jint>(std::size(natives)));
    env->DeleteLocalRef(kit);
    return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
