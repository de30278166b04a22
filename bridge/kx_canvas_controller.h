// The channel's home screen: a start button, a loading bar that stays up for
// a minimum time while the game's first scene loads, and a pause panel that
// shows a text over the channel adverts. One live instance, above every other
// canvas, kept across scene loads; any bridge panel can close them all or
// ask for the pause panel through the two events.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/signal.h"

namespace engine {
class AsyncLoad;
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class KX_CanvasController : public engine::Behaviour {
public:
    /// The live instance, or null.
    static KX_CanvasController* instance();
    /// Closes every bridge panel.
    static engine::Signal<>& ALL_KX_Panel_Close();
    /// Shows the pause panel with the given text.
    static engine::Signal<std::string>& ShowPausePanel();

    float MINI_LOADING_TIME = 2;
    /// The scene the start button loads: the one that follows the first.
    int32_t GameSceneIndex = 1;
    std::shared_ptr<engine::AsyncLoad> async;
    engine::Ref<engine::GameObject> HomePanel, LoadingPanel, PausePanel;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Slider> LoadingSlider;
    engine::Ref<engine::Text> _infoText;
    float progressValue = 0;

    /// Subscribes to the events and becomes the instance (a copy removes
    /// itself), then shows the home panel.
    void onStart() override;
    void onDestroy() override;
    /// Names the object "KX_Canvas" and puts its canvas above every other.
    void onReset() override;

    /// The channel adverts, then the pause panel with `str`.
    void ShowPauseInfo(std::string_view str);
    /// Hides the home, loading and pause panels.
    void CloseAll();
    /// What the start button does: the loading panel, and the load.
    void StartGame();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "KX_CanvasController"; }

private:
    engine::Sequence Loading();
    int32_t closeId_ = 0, showId_ = 0;
};
