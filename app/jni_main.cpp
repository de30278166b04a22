// The game as the phone loads it: a shared library the host's JVM loads with
// `System.loadLibrary("holdout_jni")`. JNI_OnLoad registers the natives of the
// Java class `Holdout` (default package), shaped for a GL surface view:
//
//   static native boolean start(Object activity, String scene, long seed, String prefsPath);
//   static native void surfaceCreated();
//   static native void surfaceChanged(int width, int height);
//   static native void safeArea(int left, int top, int right, int bottom);
//   static native void drawFrame(float seconds);
//   static native void frame(float seconds);
//   static native void pause();
//   static native void resume();
//   static native void touch(float x, float y);
//   static native void fingerDown(int id, float x, float y);
//   static native void fingerMove(int id, float x, float y);
//   static native void fingerUp(int id, float x, float y);
//   static native void setButton(String name, boolean held);
//   static native boolean click(String objectName);
//   static native String activeScene();
//   static native void stop();
//
// The thread that calls start owns the game (on a phone, the GL thread) until
// stop; every native that needs the game runs there. Touches, fingers and
// buttons may come from any thread (the UI thread's): they are queued and the
// game sees them at its next frame. The activity given to start receives every
// host call by method name, and answers through the `static native void
// sendMessage(String, String, String)` that its class declares (registered
// here), from any of its threads. A call from a wrong thread, before start or
// with nonsense values is refused with a log line; none crashes. docs/phone.md
// is the host's side of this.
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/game_thread.h"
#include "app/scenario/actions.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/host/jni_host.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#ifdef HOLDOUT_PHONE_DRAWS
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "content/mesh_geometry.h"
#include "content/ui_sprites.h"
#include "engine/graphics/frame_renderer.h"
#endif

namespace {

using engine::JniHost;
using holdout::InputEvent;

JavaVM* gVm = nullptr;
holdout::GameThread gThreads;

// Everything below belongs to the game thread.
//
// Not a static owner: a host that exits without stop() must not have the
// engine (and its host, which talks to the JVM) torn down while the JVM shuts down.
engine::Engine* gEngine = nullptr;
std::vector<InputEvent> gInput;  // the queue's input of this frame
int gSurfaceWidth = 0, gSurfaceHeight = 0;
bool gPaused = false;
bool gResumed = false;           // the first frame after a resume is still to come
float gLastSeconds = 1.0f / 60;  // the last frame's time, before any pause

void refuse(std::string line) { gThreads.refuse(std::move(line)); }

#ifdef HOLDOUT_PHONE_DRAWS
// The host's GL surface, drawn in the engine's render phase of the frames
// that drawFrame runs, as the window draws its own.
class Surface : public engine::Service {
public:
    static constexpr engine::ServiceOrder order = engine::ServiceOrder::Window;
    ~Surface() override { drop(); }

    /// Makes the renderer in the context current on this thread; false without one.
    bool create() {
        drop();
        const EGLContext context = eglGetCurrentContext();
        if (context == EGL_NO_CONTEXT) return false;
        engine::graphics::FrameConfig config;
        config.meshGeometry = content::meshGeometry;
        config.spritePicture = content::spritePicture;
        renderer_ = std::make_unique<engine::graphics::FrameRenderer>(config);
        context_ = context;
        engine::log(std::string("holdout_jni: drawing with ") +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        if (!renderer_->ready()) engine::log("holdout_jni: the renderer's shaders did not build (see above)");
        return true;
    }
    void draw() {
        if (renderer_ && gSurfaceWidth > 0) renderer_->draw(gSurfaceWidth, gSurfaceHeight, nullptr);
    }
    void render() override {
        if (drawing) draw();
    }
    bool drawing = false;  // the frame being run is drawFrame's

private:
    // The renderer's GL objects go with it while their context is current. A
    // context the host has lost (a GL surface view destroys its context when
    // the activity pauses) took them with it: their names may already belong
    // to the new context's objects, so nothing is deleted, and the renderer's
    // few kilobytes of bookkeeping are let go.
    void drop() {
        if (!renderer_) return;
        if (eglGetCurrentContext() == context_) renderer_.reset();
        else static_cast<void>(renderer_.release());
        context_ = EGL_NO_CONTEXT;
    }

    std::unique_ptr<engine::graphics::FrameRenderer> renderer_;
    EGLContext context_ = EGL_NO_CONTEXT;
};
#endif

// The game's frame time for what the host measured: a frame after a resume
// counts no more than the one before the pause, since the paused time is no
// time of the game's (its clock, its sounds and its music stood still).
float gameSeconds(float seconds) {
    if (gResumed) {
        gResumed = false;
        seconds = std::min(seconds, gLastSeconds);
    }
    gLastSeconds = seconds;
    return seconds;
}

// Surface pixels have their origin at the top left, the engine's screen at the bottom left.
engine::Vec2 screenPoint(float x, float y) {
    return {x, gSurfaceHeight > 0 ? static_cast<float>(gSurfaceHeight) - y : y};
}

void apply(const InputEvent& e) {
    auto& input = engine::InputSystem::get();
    switch (e.kind) {
        case InputEvent::Kind::Tap:
            input.beginTouch(0, {e.x, e.y});
            input.endTouch(0);
            break;
        case InputEvent::Kind::FingerDown: input.beginTouch(e.finger, screenPoint(e.x, e.y)); break;
        case InputEvent::Kind::FingerMove: input.moveTouch(e.finger, screenPoint(e.x, e.y)); break;
        case InputEvent::Kind::FingerUp:
            input.moveTouch(e.finger, screenPoint(e.x, e.y));
            input.endTouch(e.finger);
            break;
        case InputEvent::Kind::Button: engine::TouchInput::setButton(e.name, e.held); break;
    }
}

bool validFrameTime(const char* native, float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) return true;
    refuse(std::string(native) + " time " + std::to_string(seconds) + " is no frame time: ignored");
    return false;
}

// The screen is the surface, whatever size the graphics settings ask for: a
// phone's app has the whole display, as the window keeps its drawable size.
void keepScreenSize() {
    if (gSurfaceWidth <= 0) return;
    engine::RenderSystem& rs = engine::RenderSystem::get();
    rs.screenWidth = gSurfaceWidth;
    rs.screenHeight = gSurfaceHeight;
    rs.fullScreen = true;
}

// One frame of the game: the queued input first, then the engine's step.
void step(float seconds) {
    keepScreenSize();
    gThreads.take(gInput);
    for (const InputEvent& e : gInput) apply(e);
    gEngine->frame(gameSeconds(seconds));
}

// Ends the game this thread holds, if any.
void endGame() {
    if (!gEngine) return;
    // The host goes with the engine: a late answer from the activity finds no inbox.
    delete gEngine;
    gEngine = nullptr;
    gPaused = gResumed = false;
    gSurfaceWidth = gSurfaceHeight = 0;
}

void JNICALL stop(JNIEnv*, jclass) {
    if (!gThreads.held() || !gThreads.check("stop")) return;
    endGame();
    gThreads.release();
}

// The host's activity, able to answer: its class declares the native sendMessage.
bool answeringActivity(JNIEnv* env, jobject activity) {
    if (!activity) {
        refuse("start without a host activity");
        return false;
    }
    jclass activityClass = env->GetObjectClass(activity);
    const bool answers = JniHost::registerNatives(env, activityClass);
    env->DeleteLocalRef(activityClass);
    // Without it no reward or service answer could ever arrive.
    if (!answers) refuse("the host activity declares no static native sendMessage(String, String, String)");
    return answers;
}

std::string prefsChoice(JNIEnv* env, jstring path) {
    std::string prefs = JniHost::fromJava(env, path);
    if (!prefs.empty() && prefs != "memory" && prefs != "default") return prefs;
    refuse("start without a preference file: the settings, the best score and the music switch last for this "
           "run only");
    return "memory";
}

jboolean JNICALL start(JNIEnv* env, jclass, jobject activity, jstring scene, jlong seed, jstring prefsPath) {
    // A second start on the game's thread replaces the game; from another thread it is refused.
    if (!gThreads.claim("start")) return JNI_FALSE;
    endGame();
    if (!answeringActivity(env, activity)) {
        gThreads.release();
        return JNI_FALSE;
    }
    gEngine = new engine::Engine(holdout::engineOptions(static_cast<uint64_t>(seed), prefsChoice(env, prefsPath)));
    content::registerContent(*gEngine);
    // There from the first frame, as in the window: it places the main camera on the live virtual camera.
    gEngine->service<engine::RenderSystem>();
    engine::installHost(std::make_unique<JniHost>(gVm, activity));
    engine::UiSystem::get().touchScreen = true;  // a finger's tap presses the menus' buttons
    const std::string name = JniHost::fromJava(env, scene);
    engine::World& w = gEngine->world();
    if (w.sceneIndex(name) < 0 || !w.load(name)) {
        refuse("no scene \"" + name + "\" in the build table");
        endGame();
        gThreads.release();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

void JNICALL surfaceCreated(JNIEnv*, jclass) {
    if (!gThreads.check("surfaceCreated")) return;
#ifdef HOLDOUT_PHONE_DRAWS
    if (!gEngine->service<Surface>().create())
        refuse("surfaceCreated without a GL context current on this thread: nothing will be drawn");
#else
    refuse("surfaceCreated: this build of the library draws nothing (built without the renderer)");
#endif
}

void JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (!gThreads.check("surfaceChanged")) return;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        refuse("surfaceChanged to " + std::to_string(width) + "x" + std::to_string(height) +
               " is no surface size: ignored");
        return;
    }
    gSurfaceWidth = width;
    gSurfaceHeight = height;
    keepScreenSize();
    // The game lays out its UI and casts its touches for this screen.
    engine::UiSystem::get().screenSize = {static_cast<float>(width), static_cast<float>(height)};
}

// The display's insets (a notch, rounded corners, the system bars) in surface
// pixels: the play screen's HUD and touch controls keep inside them.
void JNICALL safeArea(JNIEnv*, jclass, jint left, jint top, jint right, jint bottom) {
    if (!gThreads.check("safeArea")) return;
    const engine::Vec2 size = engine::UiSystem::get().screenSize;
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || int64_t{left} + right >= size.x ||
        int64_t{top} + bottom >= size.y) {
        refuse("safeArea " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
               std::to_string(bottom) + " leaves no screen: ignored");
        return;
    }
    engine::UiSystem::get().safeArea = {static_cast<float>(left), static_cast<float>(right), static_cast<float>(top),
                                        static_cast<float>(bottom)};
}

void JNICALL frame(JNIEnv*, jclass, jfloat seconds) {
    if (!gThreads.check("frame") || !validFrameTime("frame", seconds)) return;
    // Paused, the game stands still; input waits for the resume.
    if (!gPaused) step(seconds);
}

void JNICALL drawFrame(JNIEnv*, jclass, jfloat seconds) {
    if (!gThreads.check("drawFrame") || !validFrameTime("drawFrame", seconds)) return;
#ifdef HOLDOUT_PHONE_DRAWS
    Surface& surface = gEngine->service<Surface>();
    // Paused, the game stands still and its last picture is drawn again: the surface still wants one.
    if (gPaused) {
        surface.draw();
        return;
    }
    surface.drawing = true;
    step(seconds);
    surface.drawing = false;
#else
    if (!gPaused) step(seconds);
#endif
}

void JNICALL pauseGame(JNIEnv*, jclass) {
    if (gThreads.check("pause")) gPaused = true;
}

void JNICALL resumeGame(JNIEnv*, jclass) {
    if (!gThreads.check("resume") || !gPaused) return;
    gPaused = false;
    gResumed = true;
}

bool validPoint(const char* native, float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    refuse(std::string(native) + " at a point that is not a number: ignored");
    return false;
}

void postPoint(const char* native, InputEvent::Kind kind, int32_t finger, float x, float y) {
    if (validPoint(native, x, y)) gThreads.post(native, {kind, finger, x, y, false, {}});
}

void JNICALL touch(JNIEnv*, jclass, jfloat x, jfloat y) { postPoint("touch", InputEvent::Kind::Tap, 0, x, y); }
void JNICALL fingerDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    postPoint("fingerDown", InputEvent::Kind::FingerDown, id, x, y);
}
void JNICALL fingerMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    postPoint("fingerMove", InputEvent::Kind::FingerMove, id, x, y);
}
void JNICALL fingerUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    postPoint("fingerUp", InputEvent::Kind::FingerUp, id, x, y);
}

void JNICALL setButton(JNIEnv* env, jclass, jstring name, jboolean held) {
    gThreads.post("setButton", {InputEvent::Kind::Button, 0, 0, 0, held == JNI_TRUE, JniHost::fromJava(env, name)});
}

jboolean JNICALL click(JNIEnv* env, jclass, jstring objectName) {
    if (!gThreads.check("click")) return JNI_FALSE;
    std::string error;
    if (holdout::clickObject(JniHost::fromJava(env, objectName), error)) return JNI_TRUE;
    refuse(error);
    return JNI_FALSE;
}

jstring JNICALL activeScene(JNIEnv* env, jclass) {
    // Before start (or after stop) there is simply no scene.
    if (!gThreads.held()) return JniHost::toJava(env, "");
    if (!gThreads.check("activeScene")) return JniHost::toJava(env, "");
    return JniHost::toJava(env, gEngine->world().activeScene().name());
}

template <class F>
JNINativeMethod native(const char* name, const char* signature, F* fn) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(fn)};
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
        native("start", "(Ljava/lang/Object;Ljava/lang/String;JLjava/lang/String;)Z", &start),
        native("surfaceCreated", "()V", &surfaceCreated),
        native("surfaceChanged", "(II)V", &surfaceChanged),
        native("safeArea", "(IIII)V", &safeArea),
        native("drawFrame", "(F)V", &drawFrame),
        native("frame", "(F)V", &frame),
        native("pause", "()V", &pauseGame),
        native("resume", "()V", &resumeGame),
        native("touch", "(FF)V", &touch),
        native("fingerDown", "(IFF)V", &fingerDown),
        native("fingerMove", "(IFF)V", &fingerMove),
        native("fingerUp", "(IFF)V", &fingerUp),
        native("setButton", "(Ljava/lang/String;Z)V", &setButton),
        native("click", "(Ljava/lang/String;)Z", &click),
        native("activeScene", "()Ljava/lang/String;", &activeScene),
        native("stop", "()V", &stop),
    };
    const jint registered = env->RegisterNatives(game, natives, static_cast<jint>(std::size(natives)));
    env->DeleteLocalRef(game);
    return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
