#include "modes/manager_game.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "modes/scene_refs.h"

namespace modes {

namespace {
constexpr int32_t kTopLevel = 1000;     // the level where experience stops
constexpr int kWaveSeconds = 120;       // play time per wave
constexpr float kWaveHold = 5.0f;       // keeps one wave mark from firing twice
constexpr float kKillHold = 5.0f;       // a kill holds the bar this long

template <class Mode>
constexpr MenuRules rulesFor() {
    MenuRules r;
    r.advertOnRestart = isArcade<Mode>;
    return r;
}
template <class Mode>
constexpr const LabelTexts& textsFor() {
    if constexpr (isArcade<Mode>)
        return kArcadeTexts;
    else
        return kCampaignTexts;
}
}  // namespace

template <class Mode>
ManagerGame<Mode>::ManagerGame() : PlayManager(rulesFor<Mode>(), textsFor<Mode>()) {}

// --- lifecycle --------------------------------------------------------------------------------

template <class Mode>
void ManagerGame<Mode>::onCreate() {
    setShown(confirmPanel, false);
    engine::time().timeScale = 1;
    introOn = false;
    loopOn = true;
}

template <class Mode>
void ManagerGame<Mode>::onStart() {
    reportMissingRefs("ManagerGame");
    reportMissing("ManagerGame", {{"WaveNumber", bool(WaveNumber)},
                                  {"XPText", bool(XPText)},
                                  {"XPImage", bool(XPImage)},
                                  {"introSource", bool(introSource)},
                                  {"inGameLoop", bool(inGameLoop)}});
    startScore();
}

template <class Mode>
void ManagerGame<Mode>::tick() {
    debugKeys();
    DecrementFactor = (kTopLevel - MaxXP) / 10;
    waveStep();
    showLevel();
    holdBar();
    drainBar();
    clockOrDeath();
    killCheck();
    introMusic();
    loopMusic();
}

// --- frame steps -------------------------------------------------------------------------------

template <class Mode>
void ManagerGame<Mode>::debugKeys() {
    if constexpr (isArcade<Mode>) {
        if (engine::Input::getKeyDown(engine::KeyCode::L)) {
            engine::log("666");
            ClearScore();
        }
    }
}

template <class Mode>
void ManagerGame<Mode>::waveStep() {
    // The clock stands still once the player is dead, so a death just after
    // a wave mark keeps this firing every time the 5 s hold ends.
    if (static_cast<int64_t>(timer) % kWaveSeconds == 0 && !Updated) {
        Updated = true;
        start("UpdateWave", UpdateWave());
    }
}

template <class Mode>
void ManagerGame<Mode>::showLevel() {
    setText(XPText, "", MaxXP);
    if (MaxXP == kTopLevel) setShown(XPImage, false);
}

template <class Mode>
void ManagerGame<Mode>::holdBar() {
    // One Delay per frame without a new kill; the first to end releases the bar.
    if (updating && OldKillCount == KillCount) start("Delay", Delay());
}

template <class Mode>
void ManagerGame<Mode>::drainBar() {
    if (previousValue < 0 || updating) return;
    // At the top level there is nothing left to drain towards: the bar
    // empties for good (its widget is hidden).
    if (DecrementFactor == 0) {
        previousValue = -std::numeric_limits<float>::infinity();
        return;
    }
    previousValue -= engine::time().deltaTime() / static_cast<float>(DecrementFactor);
}

template <class Mode>
void ManagerGame<Mode>::clockOrDeath() {
    if (playerIsDead()) {
        if (BGM) BGM->stop();
        if (XPBar) XPBar->setEnabled(false);
        return;
    }
    advanceClock();
}

template <class Mode>
void ManagerGame<Mode>::killCheck() {
    if (OldKillCount == KillCount) {
        setBarFill(previousValue);
        return;
    }
    OldKillCount = KillCount;
    updating = true;
    // No play time yet means no pace to speak of, rather than an endless one.
    KillPerSec = timer > 0 ? static_cast<float>(KillCount) / timer : 0.0f;
    XP();
}

template <class Mode>
void ManagerGame<Mode>::introMusic() {
    if (introOn || Wavenum <= 0) return;
    introOn = true;
    if (introSource) introSource->play();
    loopOn = false;
}

template <class Mode>
void ManagerGame<Mode>::loopMusic() {
    const bool introPlaying = introSource && introSource->isPlaying();
    if (introPlaying || loopOn || isPause) return;
    if (inGameLoop) inGameLoop->play();
    loopOn = true;
}

// --- experience -----------------------------------------------------------------------------------

template <class Mode>
void ManagerGame<Mode>::XP() {
    if (MaxXP >= kTopLevel) return;
    const float level = static_cast<float>(MaxXP);
    ratio = level * KillPerSec / static_cast<float>(DecrementValue) / level;
    setBarFill(ratio + previousValue);
    if (ratio + previousValue >= 1.0f) {
        levelUp();
    }
    previousValue += ratio;
}

// --- sequences ------------------------------------------------------------------------------------

template <class Mode>
engine::Sequence ManagerGame<Mode>::UpdateWave() {
    Wavenum += 1;
    setText(WaveNumber, texts_.wave, Wavenum);
    co_await wait(kWaveHold);
    Updated = false;
}

template <class Mode>
engine::Sequence ManagerGame<Mode>::Delay() {
    co_await wait(kKillHold);
    updating = false;
}

template <class Mode>
void ManagerGame<Mode>::describe(engine::Fields& f) {
    PlayManager::describe(f);
    f.field("KillPerSec", KillPerSec)
        .field("Wavenum", Wavenum)
        .field("Updated", Updated)
        .field("ratio", ratio)
        .field("DecrementValue", DecrementValue)
        .field("DecrementFactor", DecrementFactor)
        .field("updating", updating)
        .field("introOn", introOn)
        .field("loopOn", loopOn)
        .field("Break", Break);
}

template class ManagerGame<ArcadeMode>;
template class ManagerGame<CampaignMode>;

}  // namespace modes
