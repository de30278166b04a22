#include "shell/check_system.h"

#include "engine/core/engine.h"
#include "engine/render/system_info.h"
#include "modes/scene_table.h"
#include "modes/pref_keys.h"

void CheckSystem::onCreate() {
    firstRun = engine::prefs().getInt(modes::keys::FirstRunDone, 0);
    GPURAM = engine::SystemInfo::graphicsMemorySize();
}

CheckSystem::GraphicsTier CheckSystem::tierFor(int32_t megabytes) {
    // Tiers meet at 2000 and 4000 MB: a device right on a boundary gets the
    // higher of the two tiers that meet there, never the richest by accident.
    if (megabytes >= 4000) return {0, 0, 0, 0, 0};
    if (megabytes >= 2000) return {4, 2, 1, 0, 2};
    return {7, 3, 2, 0, 3};
}

void CheckSystem::onStart() {
    if (firstRun == 0) {
        GraphicsTier t = tierFor(GPURAM);
        engine::Prefs& p = engine::prefs();
        p.setInt(modes::keys::Resolution, t.resolution);
        p.setInt(modes::keys::PostProcessing, t.pp);
        p.setInt(modes::keys::Texture, t.texture);
        p.setInt(modes::keys::Fullscreen, t.fullscreen);
        p.setInt(modes::keys::AntiAliasing, t.antiAliasing);
        // A plain look to start with: stored zeros would be no look at all, and inverted.
        p.setInt(modes::keys::MouseX, modes::keys::MouseSensitivityFirstRun);
        p.setInt(modes::keys::MouseY, modes::keys::MouseSensitivityFirstRun);
        p.setInt(modes::keys::MouseInversion, modes::keys::MouseInversionFirstRun);
        p.setInt(modes::keys::FirstRunDone, modes::keys::FirstRunGraphicsDone);
    }
    engine::world().load(modes::scenes::StartScreen.name);
}

void CheckSystem::describe(engine::Fields& f) { f.field("GPURAM", GPURAM).field("firstRun", firstRun); }
