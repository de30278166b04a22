/*
 * Fills the table and labels with the defaults at start, then waits: ChangeKey sets the armed
 * button, and tick spends it on one key. The button's object name is the map key, so it must match
 * a default action's name to replace that binding instead of adding an entry.
 */
#include "shell/key_binder.h"

#include <iterator>
#include <string>

#include "engine/input/engine_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

engine::Ref<engine::Text>* KeyBinder::label(size_t i) {
    // The order must follow kDefaults, since onStart pairs the two by index; the assertion below
    // checks only the count.
    engine::Ref<engine::Text>* const labels[] = {&Up, &Down, &Left, &Right, &Use, &Flashlight, &Jump, &Run};
    static_assert(std::size(labels) == std::size(kDefaults));
    return i < std::size(labels) ? labels[i] : nullptr;
}

void KeyBinder::onStart() {
    for (size_t i = 0; i < std::size(kDefaults); ++i) {
        const auto& [action, key] = kDefaults[i];
        keys[action] = key;
        if (engine::Text* t = label(i)->get()) t->text = std::string(engine::keyName(key));
    }
}

void KeyBinder::tick() {
    engine::GameObject* button = currentKey.get();
    if (!button) return;
    for (engine::KeyCode key : engine::Input::keysDownThisFrame()) {
        if (!engine::isKeyboardKey(key)) continue;
        keys[button->name] = key;
        if (engine::Text* label = button->getInChildren<engine::Text>(true)) label->text = std::string(engine::keyName(key));
        // Disarms the button, so later keys leave the binding alone.
        currentKey = {};
        // The key is the binding and nothing more: Return would otherwise
        // press the focused binding button and arm it again.
        if (engine::EventSystem* events = engine::EventSystem::current()) events->useKeysThisFrame();
        // If two keys go down in one frame, the first in the list wins.
        return;
    }
}

void KeyBinder::ChangeKey(engine::GameObject* clicked) { currentKey = clicked; }

