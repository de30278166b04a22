// The pictures of the game's UI sprites (HUD icons, the loading screen's
// marks, the channel's video mark and promotional pictures), drawn in code
// from simple shapes when a window first shows them. Icons are light
// silhouettes with a dark edge, so an image's colour tints them (a red
// grenade when none is left, a grey weapon that is not selected) and they
// read over the sky and the ground alike. Nothing headless calls this.
#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace content {

/// The picture of the sprite `name`; empty for a name the game does not ship.
engine::SpritePicture spritePicture(const std::string& name);

/// Every sprite name the game ships a picture for.
const std::vector<std::string>& shippedSprites();

}  // namespace content
