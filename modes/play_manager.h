// A play-scene manager with a clock and a score: the pause menu of PlayMenu
// plus the play clock, the kill and best-score labels, the experience level
// and bar, and the weapon-unlocked banner. The Arcade and Campaign game
// managers and the tutorial manager derive from it and add their own frame
// tick, built from the steps below.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/play_menu.h"

namespace modes {

/// Label prefixes of one mode.
struct LabelTexts {
    const char* kills;  // before KillCount
    const char* best;   // before the best score
    const char* wave;   // before Wavenum
};
inline constexpr LabelTexts kArcadeTexts{"击杀数: ", "最好的: ", "波动: "};
inline constexpr LabelTexts kCampaignTexts{"KILLS: ", "Best: ", "Wave: "};

class PlayManager : public PlayMenu {
public:
    static constexpr int32_t kFirstLevel = 100;  // the level of a new run
    static constexpr int32_t kLevelStep = 100;   // levels gained per filled bar

    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::Text> Timer, ZombieCounter, best;
    engine::Ref<engine::Image> XPBar;              // the experience bar; the widget clamps its fill
    engine::Ref<engine::GameObject> WeaponUnlock;  // the weapon-unlocked banner

    // --- state -----------------------------------------------------------------------------
    int32_t KillCount = 0;        // kills of this run; the zombies add to it
    int32_t OldKillCount = 0;     // KillCount as the frame tick last saw it
    float timer = 0;              // seconds of play while the player is alive
    float minutes = 0;            // whole minutes of timer
    int32_t MaxXP = kFirstLevel;  // experience level: 100 at start, +100 per filled bar
    float previousValue = 0;      // the bar's fill

    /// The clock label for `timer` seconds of play: at least two digits of
    /// minutes, ":", two digits of whole seconds (61 s is "01:01", 6000 s is "100:00").
    static std::string ClockText(float timer);

    /// The prefixes this manager writes before its kill, best and wave numbers.
    const LabelTexts& labelTexts() const { return texts_; }

    /// Shows the banner for 1 s, hides it for 1 s, shows it for 1 s, hides it.
    engine::Sequence WeaponUnlocked();

    void describe(engine::Fields& f) override;

protected:
    PlayManager(MenuRules rules, const LabelTexts& texts) : PlayMenu(rules), texts_(texts) {}

    /// The start shared by every such manager: options list and banner hidden,
    /// level 100 with an empty bar, the stored best on its label, menu hidden.
    void startScore();
    /// One frame of play of a living player: the clock advances by the scaled
    /// frame time; the clock, kill and best labels follow.
    void advanceClock();
    void showBest(int32_t score);
    void setBarFill(float fill);
    /// A filled bar: the next level, an empty bar (what overflowed it is not
    /// carried over) and the weapon-unlocked banner.
    void levelUp();
    static int32_t storedBest();
    /// Logs the menu and score references that are not set.
    void reportMissingRefs(std::string_view owner) const;

    const LabelTexts& texts_;
};

}  // namespace modes
