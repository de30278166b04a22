// The graphics panel of the title screen and of the in-game options: four
// dropdowns (resolution, texture quality, anti-aliasing, post-processing)
// whose choices are applied to the engine and stored when the panel is
// confirmed, and applied once more whenever a scene with the panel starts, so
// the stored settings hold from the first frame of every scene.
//
// Values outside their table are still stored but change no engine setting;
// the texture index goes to the engine as it is.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Camera;
class Dropdown;
}  // namespace engine

class GraphicsManager : public engine::Behaviour {
public:
    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::Dropdown> ResolutionDropdown, TexturesDropdown, AntiAliasingDropdown, PostProcessingDropdown;
    engine::Ref<engine::Camera> DeathCam;  // the free camera after a death; absent on the title screen
    engine::Ref<engine::GameObject> graphicsPanel;

    // --- state -------------------------------------------------------------------------
    int32_t ResValue = 0;             // "Resolution"
    int32_t TexValue = 0;             // "Texture"
    int32_t FullIntValue = 0;         // "Fullscreen": 0 full screen, 1 windowed
    int32_t AntiAliasingIndex = 0;    // "AntiAliasing"
    int32_t PostProcessingIndex = 0;  // "PP"
    bool fullscreen = false;          // the flag last applied, used with each resolution

    struct Resolution {
        int32_t width, height;
    };
    static constexpr Resolution kResolutions[] = {{1920, 1080}, {1680, 750}, {1600, 900}, {1440, 900},
                                                  {1366, 768},  {1360, 768}, {1280, 800}, {1280, 720},
                                                  {640, 400},   {320, 200}};
    static constexpr int32_t kAntiAliasingSamples[] = {8, 4, 2, 0};

    // --- lifecycle ----------------------------------------------------------------------
    void onCreate() override;
    void onStart() override;
    void lateTick() override;

    // --- operations (bound to the panel) ------------------------------------------------
    /// Takes the dropdowns' choices, applies and stores all five settings, hides the panel.
    void ChangeValues();
    void AAChange();
    void Fullscreen();
    void TextureChange();
    void ResolutionChange();
    void PostProcessing();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "GraphicsManager"; }

private:
    void readStored();
    void takeSelections();
    void applyAll();
    bool deathCamMissingReported_ = false;
    bool mainCameraMissingReported_ = false;
};
