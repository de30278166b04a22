/*
 * Moves the look settings from the preferences to the controls and the Temp fields on creation,
 * then from the controls through those fields to the player's controller. The fields always hold
 * the full, unscaled sensitivities, and inversion and the trigger's halving are worked out only on
 * the way to the controller. UpdateX and UpdateY serve the controls, scene loads and the trigger's
 * release alike. Saving writes the fields, so a value has to pass through an update before it can
 * be stored.
 */
#include "shell/mouse_manager.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/pref_keys.h"
#include "modes/tags.h"

namespace {

constexpr float kTriggerSensitivityScale = 0.5f;

/// The value as a whole number, halves away from zero.
std::string wholeNumber(float v) { return std::to_string(std::lround(v)); }

// Callers pass the current field as fallback, so a scene without the slider keeps the stored
// value.
float sliderValue(const engine::Ref<engine::Slider>& s, float fallback) {
    const engine::Slider* p = s.get();
    return p ? p->value() : fallback;
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

void MouseManager::onCreate() {
    if (engine::GameObject* player = engine::world().findWithTag(modes::tags::Player))
        FPS = player->get<engine::FirstPersonController>();

    engine::Prefs& p = engine::prefs();
    const int32_t x = p.getInt(modes::keys::MouseX, modes::keys::MouseSensitivityFirstRun);
    const int32_t y = p.getInt(modes::keys::MouseY, modes::keys::MouseSensitivityFirstRun);
    const int32_t inversion = p.getInt(modes::keys::MouseInversion, modes::keys::MouseInversionFirstRun);
    // Set without notifying, because an UpdateY set off by a slider would read the dropdown before
    // it holds the stored inversion.
    if (engine::Slider* s = MouseXSlider.get()) s->setValueWithoutNotify(static_cast<float>(x));
    if (engine::Slider* s = MouseYSlider.get()) s->setValueWithoutNotify(static_cast<float>(y));
    if (engine::Text* t = XValue.get()) t->text = std::to_string(x);
    if (engine::Text* t = YValue.get()) t->text = std::to_string(y);
    TempX = static_cast<float>(x);
    TempY = static_cast<float>(y);
    invY = inversion;
    if (engine::Dropdown* d = InvertY.get()) d->setValueWithoutNotify(inversion);
}

void MouseManager::onEnable() {
    // A second enable would otherwise register a second handler for the same component.
    if (listening_) return;  // listening lasts as long as the component
    listening_ = true;
    // The handler outlives the component by one load at most: the first load
    // after the manager is gone finds its handle null and takes the handler out.
    engine::Ref<MouseManager> self = this;
    // The handler needs its own id to remove itself, but the id exists only once registration
    // returns; the shared cell lets the lambda read it later.
    auto id = std::make_shared<int>(0);
    *id = engine::world().onSceneLoaded([self, id](engine::Scene&, engine::LoadMode) {
        MouseManager* m = self.get();
        if (!m) {
            engine::world().removeSceneLoaded(*id);
            return;
        }
        m->UpdateX();
        m->UpdateY();
    });
}

void MouseManager::lateTick() {
    if (engine::Input::getAxis("LeftTrigger") <= 0) {
        // Remembers a pull that has just ended: no slider has moved then, yet the controller still
        // holds the halved values and needs the full ones back.
        const bool released = halved_;
        halved_ = false;
        if (released || slidersChanged()) {
            UpdateX();
            UpdateY();
        }
        return;
    }
    halved_ = true;
    // Repeats every late tick while the trigger is held. It starts from the fields, not from the
    // controller, so the halving does not build up: 6 stays at 3.
    pushToController(kTriggerSensitivityScale);
}

// --- operations ---------------------------------------------------------------------------------------

void MouseManager::UpdateX() {
    TempX = sliderValue(MouseXSlider, TempX);
    if (engine::Text* t = XValue.get()) t->text = wholeNumber(TempX);
    if (engine::FirstPersonController* c = FPS.get()) c->XSensitivity = TempX;
}

void MouseManager::UpdateY() {
    TempY = sliderValue(MouseYSlider, TempY);
    // The inversion has to be read before the push below, or the controller would get the old
    // sign.
    if (const engine::Dropdown* d = InvertY.get()) invY = d->value();
    if (engine::Text* t = YValue.get()) t->text = wholeNumber(TempY);
    if (engine::FirstPersonController* c = FPS.get()) c->YSensitivity = vertical(TempY);
}

void MouseManager::SaveValues() {
    engine::Prefs& p = engine::prefs();
    p.setInt(modes::keys::MouseX, static_cast<int32_t>(TempX));
    p.setInt(modes::keys::MouseY, static_cast<int32_t>(TempY));
    p.setInt(modes::keys::MouseInversion, invY);
    if (engine::GameObject* panel = mousePanel.get()) panel->setActive(false);
}

bool MouseManager::slidersChanged() const {
    const engine::Dropdown* d = InvertY.get();
    // A missing slider yields the field itself and so counts as unchanged.
    return sliderValue(MouseXSlider, TempX) != TempX || sliderValue(MouseYSlider, TempY) != TempY ||
           (d && d->value() != invY);
}

void MouseManager::pushToController(float scale) {
    if (engine::FirstPersonController* c = FPS.get()) {
        c->XSensitivity = TempX * scale;
        // With TempY 6, invY 0 and scale 0.5 the controller gets -3.
        c->YSensitivity = vertical(TempY) * scale;
    }
}

void MouseManager::describe(engine::Fields& f) { f.field("TempX", TempX).field("TempY", TempY).field("invY", invY); }
