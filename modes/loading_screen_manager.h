// Moves the game from one scene to another through the loading scene: the
// caller names the target by build index, the loading scene opens at once,
// and the manager in it loads the target in the background behind a spinning
// icon, a progress bar and a text, fades the screen, and hands over.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "modes/scene_table.h"

namespace engine {
class Image;
class Text;
class Graphic;
}  // namespace engine

namespace modes {
/// Priority of background loading once it runs.
enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
}  // namespace modes

class LoadingScreenManager : public engine::Behaviour {
public:
    // Shared by every instance and by LoadScene.
    static inline int32_t sceneToLoad = -1;        // build index to load next; -1 = none
    static inline int32_t loadingSceneIndex = modes::scenes::Loading.index;
    static inline modes::ThreadPriority backgroundLoadingPriority = modes::ThreadPriority::Normal;

    engine::Ref<engine::Image> loadingIcon;
    engine::Ref<engine::Image> loadingDoneIcon;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> fadeOverlay;
    float waitOnLoadEnd = 0.25f;
    float fadeDuration = 0.25f;
    engine::LoadMode loadSceneMode = engine::LoadMode::Single;
    modes::ThreadPriority loadThreadPriority = modes::ThreadPriority::Low;
    std::shared_ptr<engine::AsyncLoad> operation;
    int32_t currentScene = -1;  // build index of the loading scene itself

    /// The only entry point: opens the loading scene, which then loads `levelNum`.
    static void LoadScene(int32_t levelNum);

    void onStart() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "LoadingScreenManager"; }

private:
    engine::Sequence LoadAsync(int32_t levelNum);
    engine::Sequence CrossFadeAlpha(float to, float duration);
    bool loadDone() const;
    void showLoadingVisuals();
    void showCompletionVisuals();
    void fade(float to);
};
