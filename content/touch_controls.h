// The on-screen touch controls of the play screens, laid out on the HUD's
// 1920 x 1080 reference canvas: the movement stick under the left thumb
// anywhere in the left part of the screen, the look pad over the rest, and
// on the right the fire button (which also looks as its finger drags), aim,
// grenade, reload, jump, run and pause. The swap button rides on the
// pickup prompt, so it shows exactly when a pickup offers itself, and each
// weapon slot icon is the number key of its slot.
//
// The buttons keep to the band between the HUD's top row (clock, kills,
// experience) and its bottom row (health, slots, ammunition), each side
// anchored to its own screen edge inside the safe area, so none covers a
// HUD label, bar or slot icon on 16:9, 19.5:9, 20:9 or 4:3 screens.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace content::kit {

/// The controls on `gamePanel` (the play screen, which pause, menus and death hide, and them with it).
void buildTouchControls(engine::World& w, engine::GameObject& gamePanel);

/// A pause button ("Cancel") on the end panel, where the pause button stands
/// on the play screen: after a death that shows no restart button, the
/// pause menu's restart is the way on.
void buildEndPanelPause(engine::World& w, engine::GameObject& endPanel);

/// The swap button beside the pickup prompt, shown and hidden with it.
void buildSwapButton(engine::World& w, engine::GameObject& prompt);

/// Makes a HUD slot icon the touch key `key` ("1" for the first slot).
void makeSlotKey(engine::GameObject& slot, const char* key);

}  // namespace content::kit
