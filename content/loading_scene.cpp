// Build index 2: the loading scene, a full-screen canvas with a spinning icon,
// a done icon, a progress bar, a status text and a black fade overlay.
#include "content/content.h"
#include "content/play_scene_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/loading_screen_manager.h"

namespace content {
namespace {

// Layout of the loading screen, in canvas units of a 1920 x 1080 reference.
constexpr engine::Vec2 kIconPos{860, -440};
constexpr engine::Vec2 kIconSize{96, 96};
constexpr engine::Vec2 kBarPos{0, -480};
constexpr engine::Vec2 kBarSize{1200, 24};
constexpr engine::Vec2 kTextPos{0, -420};

}  // namespace

void registerLoadingScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Loading, [](engine::World& w, engine::Scene&) {
        auto& canvas = kit::canvas(w, "Canvas", 10);

        auto& icon = kit::widget(w, "LoadingIcon", canvas.transform(), kIconPos, kIconSize).add<engine::Image>();
        icon.sprite = "loading_spinner";
        auto& done = kit::widget(w, "LoadingDoneIcon", canvas.transform(), kIconPos, kIconSize).add<engine::Image>();
        done.sprite = "loading_done";
        done.gameObject().setActive(false);

        auto& bar = kit::widget(w, "ProgressBar", canvas.transform(), kBarPos, kBarSize).add<engine::Image>();
        bar.type = engine::ImageType::Filled;
        bar.fillMethod = engine::FillMethod::Horizontal;
        bar.setFillAmount(0);

        auto& text = kit::widget(w, "LoadingText", canvas.transform(), kTextPos, {600, 48}).add<engine::Text>();
        text.fontSize = 36;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = engine::Color::white();

        auto& fade = kit::fullScreen(w, "FadeOverlay", canvas.transform()).add<engine::Image>();
        fade.color = engine::Color::black();
        fade.raycastTarget = false;
        fade.gameObject().setActive(false);

        auto& m = w.create("LoadingScreenManager").add<LoadingScreenManager>();
        m.loadingIcon = &icon;
        m.loadingDoneIcon = &done;
        m.progressBar = &bar;
        m.loadingText = &text;
        m.fadeOverlay = &fade;
    });
}

}  // namespace content
