/*
 * Keeps five settings as plain numbers that go from the preferences to the dropdowns at start,
 * back from the dropdowns every late tick, and out to the engine and the preferences in one apply
 * pass. Tables turn an index into a sample count, a screen size or camera set-ups. Full screen has
 * no dropdown here, so its value stays as read from the preferences unless it is set from outside.
 * The full-screen flag has to be settled before a resolution is applied, because both go to the
 * screen in one call.
 */
#include "shell/graphics_manager.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/ui/dropdown.h"
#include "modes/pref_keys.h"

namespace {

struct CameraSetUp {
    bool hdr;
    int32_t renderingPath;
};
// One row per post-processing index. Where changesDeathCam is false, deathCam is a filler that is
// not read.
struct PostProcessingLevel {
    CameraSetUp main;
    bool changesDeathCam;
    CameraSetUp deathCam;
};
// Level 0 is the richest; the death camera keeps its scene set-up there.
constexpr PostProcessingLevel kPostProcessing[] = {
    {{true, engine::RenderingPath::kDeferredShading}, false, {}},
    {{true, engine::RenderingPath::kDeferredShading}, true, {true, engine::RenderingPath::kDeferredLighting}},
    {{true, engine::RenderingPath::kForward}, true, {true, engine::RenderingPath::kForward}},
    {{false, engine::RenderingPath::kForward}, true, {false, engine::RenderingPath::kForward}},
};

template <class Table>
bool inTable(int32_t index, const Table& table) {
    // The size is cast so that the comparison stays signed. With four rows, 0 to 3 pass, and a
    // stored -1 or 4 is refused before it can index past the array.
    return index >= 0 && index < static_cast<int32_t>(std::size(table));
}

void apply(engine::Camera& c, const CameraSetUp& s) {
    c.allowHDR = s.hdr;
    c.renderingPath = s.renderingPath;
}

void setDropdown(const engine::Ref<engine::Dropdown>& d, int32_t value) {
    if (engine::Dropdown* p = d.get()) p->setValue(value);
}

void takeSelection(const engine::Ref<engine::Dropdown>& d, int32_t& value) {
    // Without a dropdown the value stays what it was, so a panel lacking one control still applies
    // and stores that setting from the preferences.
    if (const engine::Dropdown* p = d.get()) value = p->value();
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void GraphicsManager::onCreate() {
    engine::Prefs& p = engine::prefs();
    ResValue = p.getInt(modes::keys::Resolution);
    TexValue = p.getInt(modes::keys::Texture);
    FullIntValue = p.getInt(modes::keys::Fullscreen);
    AntiAliasingIndex = p.getInt(modes::keys::AntiAliasing);
    PostProcessingIndex = p.getInt(modes::keys::PostProcessing);
}

void GraphicsManager::onStart() {
    // Reads the preferences a second time, so a setting stored between creation and start wins
    // over what onCreate took.
    readStored();
    // The dropdowns must hold the stored values before the first lateTick, which copies them back
    // into the fields; one left at its scene value would replace the stored choice there.
    setDropdown(AntiAliasingDropdown, AntiAliasingIndex);
    setDropdown(TexturesDropdown, TexValue);
    setDropdown(ResolutionDropdown, ResValue);
    setDropdown(PostProcessingDropdown, PostProcessingIndex);
    applyAll();
}

void GraphicsManager::lateTick() {
    // The values follow the controls; nothing is applied before the panel is confirmed.
    takeSelections();
}

void GraphicsManager::readStored() {
    engine::Prefs& p = engine::prefs();
    AntiAliasingIndex = p.getInt(modes::keys::AntiAliasing);
    FullIntValue = p.getInt(modes::keys::Fullscreen);
    TexValue = p.getInt(modes::keys::Texture);
    ResValue = p.getInt(modes::keys::Resolution);
    PostProcessingIndex = p.getInt(modes::keys::PostProcessing);
}

void GraphicsManager::takeSelections() {
    takeSelection(AntiAliasingDropdown, AntiAliasingIndex);
    takeSelection(TexturesDropdown, TexValue);
    takeSelection(ResolutionDropdown, ResValue);
    takeSelection(PostProcessingDropdown, PostProcessingIndex);
}

void GraphicsManager::applyAll() {
    AAChange();
    // Must precede ResolutionChange, which passes on the flag set here; the other way round, the
    // new size would be applied with the previous flag.
    Fullscreen();
    TextureChange();
    ResolutionChange();
    PostProcessing();
}

// --- operations ---------------------------------------------------------------------------------------

void GraphicsManager::ChangeValues() {
    // A choice made earlier in this frame may not have been through lateTick yet, so the dropdowns
    // are read again before applying.
    takeSelections();
    applyAll();
    if (engine::GameObject* panel = graphicsPanel.get()) panel->setActive(false);
}

void GraphicsManager::AAChange() {
    // Index 1 asks for 4 samples and index 3 for 0.
    if (inTable(AntiAliasingIndex, kAntiAliasingSamples))
        engine::QualitySettings::setAntiAliasing(kAntiAliasingSamples[AntiAliasingIndex]);
    engine::prefs().setInt(modes::keys::AntiAliasing, AntiAliasingIndex);
}

void GraphicsManager::Fullscreen() {
    // Another number, say 2, leaves the flag as it was, and ResolutionChange goes on using that.
    if (FullIntValue == 0 || FullIntValue == 1) {
        fullscreen = FullIntValue == 0;
        // Passes the current width and height back, so only the screen mode changes here.
        engine::Screen::setResolution(engine::Screen::width(), engine::Screen::height(), fullscreen);
    }
    engine::prefs().setInt(modes::keys::Fullscreen, FullIntValue);
}

void GraphicsManager::TextureChange() {
    engine::QualitySettings::setMasterTextureLimit(TexValue);
    engine::prefs().setInt(modes::keys::Texture, TexValue);
}

void GraphicsManager::ResolutionChange() {
    if (inTable(ResValue, kResolutions)) {
        // Index 4 gives 1366 by 768. Called before Fullscreen has run, this would use the flag's
        // initial value, false.
        const Resolution r = kResolutions[ResValue];
        engine::Screen::setResolution(r.width, r.height, fullscreen);
    }
    engine::prefs().setInt(modes::keys::Resolution, ResValue);
}

void GraphicsManager::PostProcessing() {
    if (inTable(PostProcessingIndex, kPostProcessing)) {
        const PostProcessingLevel& level = kPostProcessing[PostProcessingIndex];
        if (engine::Camera* main = engine::Camera::main()) {
            apply(*main, level.main);
        } else if (!mainCameraMissingReported_) {
            // This runs at start and at each confirmation, so the flag keeps the message to one
            // per component.
            mainCameraMissingReported_ = true;
            engine::log("GraphicsManager: no main camera in this scene; its post-processing is left alone");
        }
        // Index 0 skips this block, so a scene without a death camera logs nothing at that level.
        if (level.changesDeathCam) {
            if (engine::Camera* death = DeathCam.get()) {
                apply(*death, level.deathCam);
            } else if (!deathCamMissingReported_) {
                deathCamMissingReported_ = true;
                engine::log("GraphicsManager: no death camera in this scene; only the main camera is set up");
            }
        }
    }
    // Stored even when a camera was missing, so the choice still reaches the next scene that has
    // one.
    engine::prefs().setInt(modes::keys::PostProcessing, PostProcessingIndex);
}

void GraphicsManager::describe(engine::Fields& f) {
    f.field("ResValue", ResValue)
        .field("TexValue", TexValue)
        .field("FullIntValue", FullIntValue)
        .field("AntiAliasingIndex", AntiAliasingIndex)
        .field("PostProcessingIndex", PostProcessingIndex)
        .field("fullscreen", fullscreen);
}
