// Every key the game keeps in the preference store, in one place: each key's
// text is written here and nowhere else. All values are whole numbers and
// every read defaults to 0 unless its key says otherwise.
//
// Kept elsewhere on purpose: the two background-music keys are KX_BgmManager's
// own fields, and the advert click counters take a key from their caller.
#pragma once
#include <cstdint>

namespace modes::keys {

// First-run progress: 0 set-up still to do, then FirstRunGraphicsDone, then
// FirstRunGamePlayed. It only grows; nothing deletes it.
inline constexpr const char* FirstRunDone = "FirstRunDone";
inline constexpr int32_t FirstRunGraphicsDone = 1;  // the boot scene has seeded the graphics keys
inline constexpr int32_t FirstRunGamePlayed = 2;    // the main game was started or the tutorial finished

// Graphics settings, seeded once at the first boot and changed by the
// graphics screen: list indices, 0 being the richest.
inline constexpr const char* Resolution = "Resolution";
inline constexpr const char* PostProcessing = "PP";
inline constexpr const char* Texture = "Texture";
inline constexpr const char* Fullscreen = "Fullscreen";  // 0 full screen, 1 windowed
inline constexpr const char* AntiAliasing = "AntiAliasing";

// The best Arcade kill count; the only key that is ever deleted.
inline constexpr const char* ZombiesKilled = "ZombiesKilled";

// Non-zero: the in-game help counts as seen. Nothing writes it.
inline constexpr const char* Help = "Help";

// Mixer levels and look sensitivities: slider values, truncated toward zero.
inline constexpr const char* Master = "Master";
inline constexpr const char* BGM = "BGM";
inline constexpr const char* SFX = "SFX";
inline constexpr const char* Ambient = "Ambient";
inline constexpr const char* MouseX = "MouseX";
inline constexpr const char* MouseY = "MouseY";
inline constexpr const char* MouseInversion = "MouseInversion";  // 0: the vertical look is negated
// The look a fresh install starts with: written at the first boot and read
// for a missing key, so no player starts with a dead or inverted look.
inline constexpr int32_t MouseSensitivityFirstRun = 2;
inline constexpr int32_t MouseInversionFirstRun = 1;

}  // namespace modes::keys
