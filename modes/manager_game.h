// The hub of an Arcade or Campaign play scene: the clock, kills and best
// score, a wave every 120 s of alive play, experience from the kill pace, the
// music, and the pause menu of its base classes. Zombies add to KillCount;
// weapons, pickups, zombies and the spawner read Wavenum and MaxXP; look and
// weapon input stop while isPause is set.
//
// The Campaign form differs only in its label texts, the missing debug key L
// and a restart without the advert placement.
#pragma once
#include <cstdint>

#include "modes/play_manager.h"
#include "modes/play_mode.h"

namespace engine {
class AudioSource;
}

namespace modes {

template <class Mode>
class ManagerGame : public PlayManager {
public:
    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::Text> WaveNumber, XPText;
    engine::Ref<engine::GameObject> XPImage;  // the whole experience widget, hidden at the top level
    engine::Ref<engine::AudioSource> introSource, inGameLoop;

    // --- state -----------------------------------------------------------------------------
    float KillPerSec = 0;        // kill pace, taken when a new kill is seen
    int32_t Wavenum = 0;         // 0 until the first frame tick, then 1, 2, 3 ...
    bool Updated = false;        // an UpdateWave is holding; guards the wave step
    float ratio = 0;             // fill added by the last counted kill
    int32_t DecrementValue = 10; // divisor from kill pace to fill
    int32_t DecrementFactor = 0; // seconds a full bar takes to drain at this level
    bool updating = false;       // a recent kill holds the bar; a Delay clears it
    bool introOn = false, loopOn = false;  // music state
    bool Break = false;          // scene value, never changed here; the spawner's wait loop reads it

    ManagerGame();

    void onCreate() override;
    void onStart() override;
    void tick() override;

    /// One experience step for the kills seen this frame.
    void XP();

    /// Raises the wave, then holds the wave step for 5 s.
    engine::Sequence UpdateWave();
    /// Ends a kill's hold on the bar 5 s later.
    engine::Sequence Delay();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::ManagerGame", "Campaign::ManagerGame");
    }

private:
    void debugKeys();
    void waveStep();
    void showLevel();
    void holdBar();
    void drainBar();
    void clockOrDeath();
    void killCheck();
    void introMusic();
    void loopMusic();
};

extern template class ManagerGame<ArcadeMode>;
extern template class ManagerGame<CampaignMode>;

}  // namespace modes

namespace Arcade {
using ManagerGame = modes::ManagerGame<modes::ArcadeMode>;
}
namespace Campaign {
using ManagerGame = modes::ManagerGame<modes::CampaignMode>;
}
