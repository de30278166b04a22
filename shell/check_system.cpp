#include "shell/check_system.h"

#include "engine/core/engine.h"
#include "engine/render/system_info.h"
#include "modes/scene_table.h"
#include "shell/pref_keys.h"

void CheckSystem::onCreate() {
    firstRun = engine::prefs().getInt(shell::keys::FirstRunDone, 0);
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
        p.setInt(shell::keys::Resolution, t.resolution);
        p.setInt(shell::keys::PostProcessing, t.pp);
        p.setInt(shell::keys::Texture, t.texture);
        p.setInt(shell::keys::Fullscreen, t.fullscreen);
        p.setInt(shell::keys::AntiAliasing, t.antiAliasing);
        // A plain look to start with: stored zeros would be no look at all, and inverted.
        p.setInt(shell::keys::MouseX, shell::keys::MouseSensitivityFirstRun);
        p.setInt(shell::keys::MouseY, shell::keys::MouseSensitivityFirstRun);
        p.setInt(shell::keys::MouseInversion, shell::keys::MouseInversionFirstRun);
        p.setInt(shell::keys::FirstRunDone, shell::keys::FirstRunGraphicsDone);
    }
    engine::world().load(modes::scenes::StartScreen.name);
}

void CheckSystem::describe(engine::Fields& f) { f.field("GPURAM", GPURAM).field("firstRun", firstRun); }
