/*
 * Runs the score side of a play scene: a clock that grows by frame time, labels written from it
 * and from KillCount, and an experience bar with its levels. startScore sets the opening state, a
 * derived tick calls advanceClock, and levelUp follows a full bar. The best score is only read
 * from the preference store here.
 */
#include "modes/play_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "modes/play_mode.h"
#include "modes/scene_refs.h"
#include "modes/pref_keys.h"

namespace modes {

std::string PlayManager::ClockText(float timer) {
    // Both parts round down, so the seconds never show as 60: 125.9 s gives floor(2.098) = 2
    // minutes and 5.9 cut to 5 seconds, hence "02:05".
    const float wholeMinutes = std::floor(timer / 60.0f);
    const int seconds = static_cast<int>(std::fmod(timer, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(wholeMinutes), seconds);
    return text;
}

void PlayManager::startScore() {
    setShown(OptionsMenus, false);
    setShown(WeaponUnlock, false);
    MaxXP = kFirstLevel;
    // The fill is held twice, here and in the widget, so both are reset together.
    previousValue = 0;
    setBarFill(0);
    showBest(storedBest());
    setShown(Menu, false);
}

void PlayManager::advanceClock() {
    timer += engine::time().deltaTime();
    minutes = std::floor(timer / 60.0f);
    setText(Timer, ClockText(timer));
    setText(ZombieCounter, texts_.kills, KillCount);
    // The label runs ahead of the store: the player's health writes the
    // store on the next hit and at death.
    if (storedBest() < KillCount) showBest(KillCount);
}

void PlayManager::showBest(int32_t score) { setText(best, texts_.best, score); }

void PlayManager::setBarFill(float fill) {
    if (XPBar) XPBar->setFillAmount(fill);
}

int32_t PlayManager::storedBest() { return engine::prefs().getInt(modes::keys::ZombiesKilled, 0); }

void PlayManager::levelUp() {
    previousValue = 0;
    MaxXP += kLevelStep;
    setBarFill(0);
    start("WeaponUnlocked", WeaponUnlocked());
}

engine::Sequence PlayManager::WeaponUnlocked() {
    setShown(WeaponUnlock, true);
    // Each wait hands control back to the caller's loop instead of blocking it; the three waits
    // add up to 3 s.
    co_await wait(1.0f);
    setShown(WeaponUnlock, false);
    co_await wait(1.0f);
    setShown(WeaponUnlock, true);
    co_await wait(1.0f);
    setShown(WeaponUnlock, false);
}

void PlayManager::reportMissingRefs(std::string_view owner) const {
    reportMissingMenuRefs(owner);
    reportMissing(owner, {{"Timer", bool(Timer)},
                          {"ZombieCounter", bool(ZombieCounter)},
                          {"best", bool(best)},
                          {"XPBar", bool(XPBar)},
                          {"WeaponUnlock", bool(WeaponUnlock)}});
}

void PlayManager::describe(engine::Fields& f) {
    PlayMenu::describe(f);
    f.field("KillCount", KillCount)
        .field("OldKillCount", OldKillCount)
        .field("timer", timer)
        .field("minutes", minutes)
        .field("MaxXP", MaxXP)
        .field("previousValue", previousValue);
}

}  // namespace modes
