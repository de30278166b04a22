// The game as the phone loads it: a shared library the host's JVM loads with
// `System.loadLibrary("holdout_jni")`. JNI_OnLoad registers the natives of the
// Java class `Holdout`, through which the host starts the game on a scene,
// steps its frames and hands on the player's touches:
//
//   static native boolean start(Object activity, String scene, long seed);
//   static native void frame(float seconds);
//   static native void touch(float x, float y);
//   static native void setButton(String name, boolean held);
//   static native boolean click(String objectName);
//   static native String activeScene();
//   static native void stop();
//
// The activity given to start receives every host call by method name, and
// answers through the `static native void sendMessage(String, String, String)`
// that its class declares (registered here), from any of its threads. All the
// other natives belong to the one thread that runs the game.
#include <jni.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "app/scenario/actions.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/host/jni_host.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_input.h"

namespace {

using engine::JniHost;

JavaVM* gVm = nullptr;
// Not a static owner: a host that exits without stop() must not have the
// engine (and its host, which talks to the JVM) torn down while the JVM shuts down.
engine::Engine* gEngine = nullptr;

void refuse(const std::string& line) { engine::log(engine::LogLevel::Error, "holdout_jni: " + line); }

bool running(const char* what) {
    if (gEngine) return true;
    refuse(std::string(what) + " before start: ignored");
    return false;
}

void JNICALL stop(JNIEnv*, jclass) {
    // The host goes with the engine: a late answer from the activity finds no inbox.
    delete gEngine;
    gEngine = nullptr;
}

jboolean JNICALL start(JNIEnv* env, jclass, jobject activity, jstring scene, jlong seed) {
    stop(env, nullptr);
    if (!activity) {
        refuse("start without a host activity");
        return JNI_FALSE;
    }
    jclass activityClass = env->GetObjectClass(activity);
    const bool answers = JniHost::registerNatives(env, activityClass);
    env->DeleteLocalRef(activityClass);
    if (!answers) {
        // Without it no reward or service answer could ever arrive.
        refuse("the host activity declares no static native sendMessage(String, String, String)");
        return JNI_FALSE;
    }
    gEngine = new engine::Engine(holdout::engineOptions(static_cast<uint64_t>(seed), "memory"));
    content::registerContent(*gEngine);
    engine::installHost(std::make_unique<JniHost>(gVm, activity));
    const std::string name = JniHost::fromJava(env, scene);
    engine::World& w = gEngine->world();
    if (w.sceneIndex(name) < 0 || !w.load(name)) {
        refuse("no scene \"" + name + "\" in the build table");
        stop(env, nullptr);
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

void JNICALL frame(JNIEnv*, jclass, jfloat seconds) {
    if (!running("frame")) return;
    if (!std::isfinite(seconds) || seconds < 0) {
        refuse("frame time " + std::to_string(seconds) + " is no frame time: ignored");
        return;
    }
    gEngine->frame(seconds);
}

void JNICALL touch(JNIEnv*, jclass, jfloat x, jfloat y) {
    if (!running("touch")) return;
    auto& input = engine::InputSystem::get();
    input.beginTouch(0, {x, y});
    input.endTouch(0);
}

void JNICALL setButton(JNIEnv* env, jclass, jstring name, jboolean held) {
    if (running("setButton")) engine::TouchInput::setButton(JniHost::fromJava(env, name), held == JNI_TRUE);
}

jboolean JNICALL click(JNIEnv* env, jclass, jstring objectName) {
    if (!running("click")) return JNI_FALSE;
    std::string error;
    if (holdout::clickObject(JniHost::fromJava(env, objectName), error)) return JNI_TRUE;
    refuse(error);
    return JNI_FALSE;
}

jstring JNICALL activeScene(JNIEnv* env, jclass) {
    return JniHost::toJava(env, gEngine ? gEngine->world().activeScene().name() : std::string());
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    gVm = vm;
    void* e = nullptr;
    if (vm->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    auto* env = static_cast<JNIEnv*>(e);
    jclass game = env->FindClass("Holdout");
    if (!game) {
        // loadLibrary fails with the pending NoClassDefFoundError, which says it all.
        return JNI_ERR;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("start"), const_cast<char*>("(Ljava/lang/Object;Ljava/lang/String;J)Z"),
         reinterpret_cast<void*>(&start)},
        {const_cast<char*>("frame"), const_cast<char*>("(F)V"), reinterpret_cast<void*>(&frame)},
        {const_cast<char*>("touch"), const_cast<char*>("(FF)V"), reinterpret_cast<void*>(&touch)},
        {const_cast<char*>("setButton"), const_cast<char*>("(Ljava/lang/String;Z)V"),
         reinterpret_cast<void*>(&setButton)},
        {const_cast<char*>("click"), const_cast<char*>("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(&click)},
        {const_cast<char*>("activeScene"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(&activeScene)},
        {const_cast<char*>("stop"), const_cast<char*>("()V"), reinterpret_cast<void*>(&stop)},
    };
    const jint registered = env->RegisterNatives(game, natives, static_cast<jint>(std::size(natives)));
    env->DeleteLocalRef(game);
    return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
