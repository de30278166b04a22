/*
 * Fills three given panels with rows of labelled controls and puts the components that act on them
 * on one shared "Settings" object. buildSettings runs the graphics, audio and mouse fills in turn;
 * each adds its manager, builds the controls, stores them in the manager's references and ends
 * with the Save and Back buttons. The mouse fill also lays out the key-binding grid below its own
 * rows. Control events reach the managers through weak references, so an event that arrives after
 * a manager is gone does nothing.
 */
#include "content/settings_panels.h"

#include <iterator>
#include <memory>
#include <utility>

#include "content/play_scene_kit.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shell/audio_manager.h"
#include "shell/drop_down_handler.h"
#include "shell/graphics_manager.h"
#include "shell/key_binder.h"
#include "shell/mouse_manager.h"

namespace content::kit {
namespace {

using engine::Vec2;

// --- designer-tuned values ------------------------------------------------------------------------
// Volume sliders are in the mixer's decibels: 0 is full level, -80 silence.
constexpr float kVolumeMin = -80, kVolumeMax = 0;
// Look sensitivity in degrees per unit of look input; never below 1, so a
// stored value can never leave the player without a look.
constexpr float kLookMin = 1, kLookMax = 10;
constexpr const char* kListFont = "Noto Sans CJK SC";

// Layout inside a panel, origin at its centre.
constexpr float kRowTop = 220, kRowStep = 62;
constexpr float kLabelX = -220, kControlX = 120;
constexpr Vec2 kLabelSize{260, 48}, kControlSize{360, 44}, kValueSize{80, 44};
constexpr float kValueX = 340;
constexpr Vec2 kKeySize{170, 48};
constexpr float kKeyColumns[] = {-270, -90, 90, 270};
constexpr Vec2 kSaveButtonPos{-190, -250}, kBackButtonPos{190, -250};
constexpr Vec2 kPanelButtonSize{300, 60};
constexpr int32_t kSettingsFont = 30;

// Row 0 sits at 220 and each further row is 62 lower, so row 3 is at 220 - 186 = 34. Rows are not
// checked against the buttons at y = -250.
float rowY(int i) { return kRowTop - kRowStep * static_cast<float>(i); }

// The setting's name goes in a separate label beside the control. The inner label starts empty
// because it is the dropdown's captionText, not the setting's name.
engine::Dropdown& dropdown(engine::World& w, const char* name, engine::Transform& panel, int row,
                           const std::string& caption, const std::vector<std::string>& options) {
    label(w, (std::string(name) + "Label").c_str(), panel, {kLabelX, rowY(row)}, kLabelSize, caption, kSettingsFont);
    auto& o = widget(w, name, panel, {kControlX, rowY(row)}, kControlSize);
    o.add<engine::Image>().color = engine::Color(0.15f, 0.15f, 0.15f, 1);
    auto& d = o.add<engine::Dropdown>();
    d.captionText = &label(w, "Label", o.transform(), {0, 0}, kControlSize, "", kSettingsFont);
    d.addOptions(options);
    return d;
}

// Sets the range but no value. Callers attach their listeners after this returns, so a change
// event raised while the range is set finds none of them.
engine::Slider& slider(engine::World& w, const char* name, engine::Transform& panel, int row,
                       const std::string& caption, float lo, float hi) {
    label(w, (std::string(name) + "Label").c_str(), panel, {kLabelX, rowY(row)}, kLabelSize, caption, kSettingsFont);
    auto& o = widget(w, name, panel, {kControlX, rowY(row)}, kControlSize);
    o.add<engine::Image>().color = engine::Color(0.15f, 0.15f, 0.15f, 1);
    auto& s = o.add<engine::Slider>();
    s.setMinValue(lo);
    s.setMaxValue(hi);
    return s;
}

// Actions run in list order, so Save stores the values before the panel closes, while Back runs
// close alone. Both buttons hold their own copy of close.
void closeButtons(engine::World& w, engine::Transform& panel, const SettingsTexts& t, std::function<void()> save,
                  const std::function<void()>& close) {
    button(w, "SaveButton", panel, kSaveButtonPos, t.save, {std::move(save), close}, kPanelButtonSize);
    button(w, "BackButton", panel, kBackButtonPos, t.back, {close}, kPanelButtonSize);
}

GraphicsManager& fillGraphics(engine::World& w, engine::GameObject& panel, engine::GameObject& managers,
                              const SettingsTexts& t, const SettingsClose& close) {
    auto& g = managers.add<GraphicsManager>();
    g.graphicsPanel = &panel;
    auto& p = panel.transform();
    std::vector<std::string> resolutions;
    // Options keep the order of kResolutions, so a dropdown index is also an index into that
    // table. An entry of 1280 by 720 would read "1280 × 720".
    for (const auto& r : GraphicsManager::kResolutions)
        resolutions.push_back(std::to_string(r.width) + " × " + std::to_string(r.height));
    g.ResolutionDropdown = &dropdown(w, "ResolutionDropdown", p, 0, t.resolution, resolutions);
    g.TexturesDropdown = &dropdown(w, "TexturesDropdown", p, 1, t.textures, t.textureOptions);
    g.AntiAliasingDropdown = &dropdown(w, "AntiAliasingDropdown", p, 2, t.antiAliasing, t.antiAliasingOptions);
    g.PostProcessingDropdown = &dropdown(w, "PostProcessingDropdown", p, 3, t.postProcessing, t.postProcessingOptions);
    // Every opened list draws its entries in the CJK face, whatever the caption uses.
    for (engine::Dropdown* d : {g.ResolutionDropdown.get(), g.TexturesDropdown.get(), g.AntiAliasingDropdown.get(),
                                g.PostProcessingDropdown.get()}) {
        auto& fonts = d->gameObject().add<DropDownHandler>();
        // One font entry per option, so this must follow addOptions: three options give three
        // entries. Options added later would get none from here.
        fonts.fonts.assign(d->options.size(), kListFont);
    }
    // The dropdowns get no change listener here; Save is what runs ChangeValues.
    closeButtons(w, p, t, call(g, &GraphicsManager::ChangeValues), close.graphics);
    return g;
}

AudioManager& fillAudio(engine::World& w, engine::GameObject& panel, engine::GameObject& managers,
                        const SettingsTexts& t, const SettingsClose& close) {
    auto& a = managers.add<AudioManager>();
    a.audioPanel = &panel;
    a.MainMixer = engine::AudioSystem::get().mixer;
    auto& p = panel.transform();
    a.MainSlider = &slider(w, "MasterSlider", p, 0, t.master, kVolumeMin, kVolumeMax);
    a.BackgroundSlider = &slider(w, "BGMSlider", p, 1, t.music, kVolumeMin, kVolumeMax);
    a.EffectsSlider = &slider(w, "SFXSlider", p, 2, t.effects, kVolumeMin, kVolumeMax);
    a.AmbientSlider = &slider(w, "AmbientSlider", p, 3, t.ambient, kVolumeMin, kVolumeMax);
    // One callback serves all four sliders. SetAudioLevel takes no argument, so the lambda drops
    // the slider's new value and the manager has to work from its own references, which are set
    // above.
    const auto level = call(a, &AudioManager::SetAudioLevel);
    for (engine::Slider* s : {a.MainSlider.get(), a.BackgroundSlider.get(), a.EffectsSlider.get(),
                              a.AmbientSlider.get()})
        s->onValueChanged.add([level](float) { level(); });
    closeButtons(w, p, t, call(a, &AudioManager::StoreValues), close.audio);
    return a;
}

KeyBinder& fillKeys(engine::World& w, engine::Transform& panel, engine::GameObject& managers, const SettingsTexts& t,
                    int firstRow) {
    auto& k = managers.add<KeyBinder>();
    label(w, "KeysLabel", panel, {0, rowY(firstRow)}, {600, 44}, t.keys, kSettingsFont);
    engine::Ref<KeyBinder> binder = &k;
    for (size_t i = 0; i < std::size(KeyBinder::kDefaults); ++i) {
        // Four actions per band, and a band takes two rows: names above, key buttons below. With
        // firstRow 3, action 5 falls in band 1, column 1: its name is on row 6 at x = -90 and its
        // button on row 7.
        const int row = firstRow + 1 + static_cast<int>(i / 4) * 2;
        const float x = kKeyColumns[i % 4];
        // A translation list shorter than the action table is allowed; the remaining actions show
        // their built-in names.
        label(w, "ActionLabel", panel, {x, rowY(row)}, kKeySize,
              i < t.actionLabels.size() ? t.actionLabels[i] : KeyBinder::kDefaults[i].first, kSettingsFont);
        // The button's name is its action; its label shows the bound key.
        const char* action = KeyBinder::kDefaults[i].first;
        auto& b = button(w, action, panel, {x, rowY(row + 1)}, "", {}, kKeySize);
        engine::Ref<engine::GameObject> self = &b.gameObject();
        // The handler needs the button's own object, so it is added once button() has returned,
        // and the button is built with an empty action list.
        b.onClick.add([binder, self] {
            if (KeyBinder* kb = binder.get()) kb->ChangeKey(self.get());
        });
        *k.label(i) = b.gameObject().getInChildren<engine::Text>(true);
    }
    return k;
}

MouseManager& fillMouse(engine::World& w, engine::GameObject& panel, engine::GameObject& managers,
                        const SettingsTexts& t, const SettingsClose& close, Settings& out) {
    auto& m = managers.add<MouseManager>();
    m.mousePanel = &panel;
    auto& p = panel.transform();
    m.MouseXSlider = &slider(w, "MouseXSlider", p, 0, t.lookX, kLookMin, kLookMax);
    m.MouseYSlider = &slider(w, "MouseYSlider", p, 1, t.lookY, kLookMin, kLookMax);
    m.XValue = &label(w, "XValue", p, {kValueX, rowY(0)}, kValueSize, "", kSettingsFont);
    m.YValue = &label(w, "YValue", p, {kValueX, rowY(1)}, kValueSize, "", kSettingsFont);
    m.InvertY = &dropdown(w, "InvertY", p, 2, t.invertY, t.invertYOptions);
    const auto x = call(m, &MouseManager::UpdateX);
    const auto y = call(m, &MouseManager::UpdateY);
    m.MouseXSlider->onValueChanged.add([x](float) { x(); });
    m.MouseYSlider->onValueChanged.add([y](float) { y(); });
    // Inversion shares UpdateY with the vertical slider, so either control refreshes the same
    // axis.
    m.InvertY->onValueChanged.add([y](int32_t) { y(); });
    // The controls above use rows 0 to 2, so the key heading starts at row 3; another control row
    // must move this number too. The binder goes out through the parameter because the return
    // value is the mouse manager.
    out.keys = &fillKeys(w, p, managers, t, 3);
    closeButtons(w, p, t, call(m, &MouseManager::SaveValues), close.mouse);
    return m;
}

}  // namespace

Settings buildSettings(engine::World& w, engine::GameObject& graphicsPanel, engine::GameObject& audioPanel,
                       engine::GameObject& mousePanel, const SettingsTexts& texts, const SettingsClose& close) {
    Settings s;
    // The managers live on an object of their own instead of on the panels they serve.
    auto& managers = w.create("Settings");
    s.graphics = &fillGraphics(w, graphicsPanel, managers, texts, close);
    s.audio = &fillAudio(w, audioPanel, managers, texts, close);
    s.mouse = &fillMouse(w, mousePanel, managers, texts, close, s);
    // These three read references that the fills have just set, so they must come after them.
    s.resolutionDropdown = &s.graphics->ResolutionDropdown->gameObject();
    s.masterSlider = &s.audio->MainSlider->gameObject();
    s.mouseXSlider = &s.mouse->MouseXSlider->gameObject();
    return s;
}

}  // namespace content::kit
