/*
 * Takes the game from one scene to another in two halves joined by static state. LoadScene runs in
 * the old scene: it checks the target, stores its build index and opens the loading scene. There
 * onStart picks the index up and starts LoadAsync, which loads the target in the background while
 * the progress bar follows, then covers the screen and hands over. Fades run as a separate
 * sequence beside the load.
 */
#include "modes/loading_screen_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void LoadingScreenManager::LoadScene(int32_t levelNum) {
    // A target that is not in the build table would strand the player in the
    // loading scene; refuse it here, where the current scene is still intact.
    if (!engine::world().hasScene(levelNum)) {
        engine::log("LoadScene(" + std::to_string(levelNum) + ") refused: no scene with that build index");
        return;
    }
    backgroundLoadingPriority = modes::ThreadPriority::High;
    // Static, so the index outlives the scene change; onStart in the loading scene reads it.
    sceneToLoad = levelNum;
    engine::world().load(loadingSceneIndex);
}

void LoadingScreenManager::onStart() {
    if (sceneToLoad < 0) return;  // opened directly: stays idle
    if (auto* o = fadeOverlay.get()) o->gameObject().setActive(true);
    // Noted before the load begins, because an Additive load ends by unloading this scene.
    currentScene = engine::world().activeScene().buildIndex();
    start("LoadAsync", LoadAsync(sceneToLoad));
}

void LoadingScreenManager::showLoadingVisuals() {
    if (auto* i = loadingIcon.get()) i->gameObject().setActive(true);
    if (auto* i = loadingDoneIcon.get()) i->gameObject().setActive(false);
    if (auto* b = progressBar.get()) b->setFillAmount(0);
    if (auto* t = loadingText.get()) t->text = "加载中。。。";
}

void LoadingScreenManager::showCompletionVisuals() {
    engine::time().timeScale = 1;
    if (auto* i = loadingIcon.get()) i->gameObject().setActive(false);
    if (auto* i = loadingDoneIcon.get()) i->gameObject().setActive(true);
    if (auto* b = progressBar.get()) b->setFillAmount(1);
    if (auto* t = loadingText.get()) t->text = "完成";
}

bool LoadingScreenManager::loadDone() const {
    if (!operation) return true;
    if (loadSceneMode == engine::LoadMode::Additive) return operation->isDone();
    // Single mode holds activation back until the closing fade is over, so progress of 0.9 already
    // counts as loaded.
    return operation->progress() >= 0.9f || operation->isDone();
}

void LoadingScreenManager::fade(float to) {
    // Stopping the running fade first keeps two sequences from writing the same alpha; the new one
    // starts from the alpha reached.
    stop("CrossFadeAlpha");
    start("CrossFadeAlpha", CrossFadeAlpha(to, fadeDuration));
}

engine::Sequence LoadingScreenManager::LoadAsync(int32_t levelNum) {
    showLoadingVisuals();
    co_await nextFrame();
    fade(0);

    backgroundLoadingPriority = loadThreadPriority;
    operation = engine::world().loadAsync(levelNum, loadSceneMode);
    if (loadSceneMode == engine::LoadMode::Single) operation->allowSceneActivation = false;

    float lastProgress = 0;
    while (!loadDone()) {
        co_await nextFrame();
        float p = operation->progress();
        if (std::fabs(p - lastProgress) > 1e-6f * std::max(std::fabs(p), std::fabs(lastProgress))) {
            if (auto* b = progressBar.get()) b->setFillAmount(p);
            lastProgress = p;
        }
    }

    showCompletionVisuals();
    co_await wait(waitOnLoadEnd);
    fade(1);
    // The fade runs on its own, so this wait gives the overlay time to cover the screen before the
    // handover.
    co_await wait(fadeDuration);

    if (loadSceneMode == engine::LoadMode::Additive) engine::world().unload(currentScene);
    else operation->allowSceneActivation = true;
}

engine::Sequence LoadingScreenManager::CrossFadeAlpha(float to, float duration) {
    // Real time, so a paused game still fades.
    engine::Image* overlay = fadeOverlay.get();
    if (!overlay) co_return;
    float from = overlay->color.a;
    double begin = engine::time().realtimePrecise();
    for (;;) {
        overlay = fadeOverlay.get();
        if (!overlay) co_return;
        // Fading 1 to 0 over 0.25 s, 0.1 s gives t = 0.4 and alpha 0.6; a zero duration jumps
        // straight to the target.
        float t = duration > 0 ? static_cast<float>((engine::time().realtimePrecise() - begin) / duration) : 1.0f;
        overlay->color.a = engine::lerp(from, to, t);
        if (t >= 1.0f) co_return;
        co_await nextFrame();
    }
}

void LoadingScreenManager::describe(engine::Fields& f) {
    f.field("sceneToLoad", sceneToLoad)
        .field("loadingSceneIndex", loadingSceneIndex)
        .field("waitOnLoadEnd", waitOnLoadEnd)
        .field("fadeDuration", fadeDuration)
        .field("currentScene", currentScene);
}
