// What a phone gives the game library and a test machine has not: a GLES
// context made current on the drawing thread, as a GL surface view makes one
// (here an EGL pbuffer on Mesa, without any display), the picture read back,
// and a look into the preference file the library keeps. Loaded by the Java
// phone tests beside the library itself; the phone never has it.
//
//   static native String makeCurrent(int width, int height);  // GL_VERSION, or null
//   static native int[] readPixels(int width, int height);    // ARGB, top row first
//   static native void clear();                               // to magenta
//   static native void release();
//   static native int storedInt(String prefsPath, String key, int fallback);
#include <epoxy/gl.h>
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefs.h"
#include "engine/graphics/frame_renderer.h"
#include "tests/graphics/gles_context.h"

namespace {

// The drawing thread's context, as the GL surface view would have made it.
std::unique_ptr<graphics_test::GlesContext> gContext;

std::string utf(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

jstring JNICALL makeCurrent(JNIEnv* env, jclass, jint width, jint height) {
    gContext = std::make_unique<graphics_test::GlesContext>(width, height);
    if (!gContext->ok()) {
        std::fprintf(stderr, "phone_test_kit: %s\n", gContext->error().c_str());
        return nullptr;
    }
    return env->NewStringUTF(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

jintArray JNICALL readPixels(JNIEnv* env, jclass, jint width, jint height) {
    const std::vector<uint8_t> rgba = engine::graphics::FrameRenderer::readPixels(width, height);
    std::vector<jint> argb(rgba.size() / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        argb[i] = static_cast<jint>(0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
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

void JNICALL release(JNIEnv*, jclass) { gContext.reset(); }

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
        {const_cast<char*>("makeCurrent"), const_cast<char*>("(II)Ljava/lang/String;"),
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
