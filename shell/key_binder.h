// The key-binding table of the mouse panel: eight actions with their keys.
// Clicking a binding button arms it; the next keyboard key pressed becomes
// the action's key and shows on the button. Mouse buttons are not keys here,
// so the click that armed a button is never taken as its new key.
//
// The bindings last for this visit of the panel: nothing stores or reads them.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"

namespace engine {
class Text;
}

class KeyBinder : public engine::Behaviour {
public:
    std::map<std::string, engine::KeyCode> keys;  // action name to key
    engine::Ref<engine::Text> Up, Down, Left, Right, Use, Flashlight, Jump, Run;
    engine::Ref<engine::GameObject> currentKey;  // the binding button waiting for a key

    /// The default bindings, in order: action name and key.
    static constexpr std::pair<const char*, engine::KeyCode> kDefaults[] = {
        {"Up", engine::KeyCode::W},    {"Down", engine::KeyCode::S},       {"Left", engine::KeyCode::A},
        {"Right", engine::KeyCode::D}, {"Use", engine::KeyCode::E},        {"Flashlight", engine::KeyCode::F},
        {"Jump", engine::KeyCode::Space}, {"Run", engine::KeyCode::LeftShift}};

    /// The label of default binding `i` (Up, Down, ... Run), or null past the table.
    engine::Ref<engine::Text>* label(size_t i);

    void onStart() override;
    /// Takes the first keyboard key pressed this frame for the armed button.
    void tick() override;

    /// Arms `clicked` (bound to each binding button, which passes itself; its name is the action).
    void ChangeKey(engine::GameObject* clicked);
};
