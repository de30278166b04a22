// The player's health: hits from zombies and bosses by trigger contact,
// health packs, the health bar, number and colour, the hit flash, and the
// death: slow motion, the end-of-game panels, the switch from first-person
// hands to the visible body filmed from above, the death sound, and in Arcade
// the best score and the restart button.
//
// Arcade form: Arcade and tutorial scenes. Campaign form: counts deaths per
// instance into its death label, keeps no best score, shows no restart
// button, and runs its death step once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/play_mode.h"
#include "modes/player_health.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class FirstPersonController;
class Rigidbody;
}  // namespace engine

namespace modes {

template <class Mode>
struct DamageModeFields;

template <>
struct DamageModeFields<ArcadeMode> {
    static inline int32_t timesDied = 0;  // deaths since the program started; never reset
    // Its KillCount feeds the best score: the Arcade ManagerGame, or the
    // tutorial's manager, which keeps the same count.
    engine::Ref<PlayManager> managerGame;
    engine::Ref<engine::GameObject> XPBar, MaxXPText;  // play-screen widgets hidden at death
    engine::Ref<engine::GameObject> reStart;           // the restart button, shown after death
};

template <>
struct DamageModeFields<CampaignMode> {
    int32_t timesDied = 0;             // deaths of this player, for the death label
    engine::Ref<Campaign::GameManager> managerGame;  // the scene's pause-menu manager
    engine::Ref<engine::Text> died;    // the death label: "You " and addon
    std::string end, addon;            // scene texts: end is appended timesDied times to addon
    bool dieFunctionCalled = false;    // the death step has run
};

template <class Mode>
class Damage : public PlayerHealth, public DamageModeFields<Mode> {
public:
    // Both forms have these, with their own types.
    using DamageModeFields<Mode>::timesDied, DamageModeFields<Mode>::managerGame;

    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::Collider> Box;                 // the player's body collider
    engine::Ref<engine::Rigidbody> rb;                 // the player's rigid body
    engine::Ref<engine::FirstPersonController> RBC;    // movement, switched off at death
    engine::Ref<engine::Image> HealthImage;            // the health bar
    engine::Ref<engine::Text> HealthText;              // the health number
    engine::Ref<engine::Image> img;                    // the full-screen hit flash
    std::vector<engine::Ref<engine::AudioSource>> Groan;  // hurt sounds; entry 0 or 1 plays
    engine::Ref<engine::AudioSource> Die, HealthSound; // death sound, health-pack sound
    std::string BloodSplat, BloodPrefab;               // templates cloned on a hit
    engine::Ref<engine::GameObject> PlayerRig, PlayerHands, FreeCamera;
    engine::Ref<engine::Animator> Secondary;           // PlayerRig's animator; gets "Death_b"
    engine::Ref<engine::GameObject> WeaponSlots;
    // Found by tag on creation.
    engine::Ref<engine::GameObject> EndGamePanel, Overlay, DarkSouls, GamePanel;

    // --- state -----------------------------------------------------------------------------
    bool Played = false;   // the death sound has played; guards the death count
    float red = 0;         // red level of the health colour
    engine::Color value;   // the health colour last applied

    void onCreate() override;
    void onStart() override;
    void tick() override;
    void lateTick() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// The sound of a hit or of the death; in Arcade it first keeps the best
    /// score. False when there is no Arcade manager to read the kills from:
    /// the hit or death that called it goes no further.
    bool PlayAudio();
    void PlayerDie();

    engine::Sequence FlashScreen() override;
    /// Slow motion lasts 2.3 real seconds.
    engine::Sequence Wait();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return modes::twinName<Mode>("Arcade::Damage", "Campaign::Damage"); }

private:
    void enterDeath();
    void refreshDisplay();
    void refreshBar();
    void showDeathScene();
    void zombieHit(engine::Collider& other, float closeDamage);
    void healthPack(engine::Collider& other);
    void bleed();
    static float HealthAddOf(engine::GameObject& pack);
};

extern template class Damage<ArcadeMode>;
extern template class Damage<CampaignMode>;

}  // namespace modes

namespace Arcade {
using Damage = modes::Damage<modes::ArcadeMode>;
}
namespace Campaign {
using Damage = modes::Damage<modes::CampaignMode>;
}
