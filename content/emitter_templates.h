// Names of the bullet emitters' weapon templates.
#pragma once

namespace content {

/// The Arcade belt's temporary minigun: a bullet emitter with no reserve. The
/// belt that hands it out sets its magazine and wires its HUD texts.
inline constexpr const char* kMiniGunEmitterTemplate = "MiniGunEmitter";

}  // namespace content
