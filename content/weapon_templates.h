// The first-person weapons: template names, and the helper that puts one into
// the player's hands wired to the HUD's ammunition counts and heat gauge.
//
// Every weapon exists in two forms: the name below carries the Arcade arm
// controller (Arcade and tutorial scenes), the name with kCampaignPrefix in
// front the Campaign one. Templates come out hidden, so that the scene can
// wire them before they wake.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kPistolTemplate = "Pistol";
inline constexpr const char* kAssaultRifleTemplate = "AssaultRifle";
inline constexpr const char* kShotgunTemplate = "Shotgun";
inline constexpr const char* kFlamethrowerTemplate = "Flamethrower";
inline constexpr const char* kMinigunTemplate = "Minigun";
inline constexpr const char* kRocketLauncherTemplate = "RocketLauncher";
inline constexpr const char* kKnifeTemplate = "Knife";
inline constexpr const char* kCampaignPrefix = "Campaign ";

/// The HUD widgets a held weapon writes.
struct WeaponHud {
    engine::Text* ammo = nullptr;     // magazine count
    engine::Text* reserve = nullptr;  // reserve count
    engine::Image* heat = nullptr;    // heat gauge
};

/// What the player sees of a held weapon called `name`: the gun (a blade
/// with `blade`) and the forearms holding it, as children of `root`.
void addHeldModel(engine::GameObject& root, std::string_view name, bool blade = false);
/// The player's whole body, `height` tall with its feet at the origin of `rig`, in the sleeves' olive.
void addPlayerBody(engine::GameObject& rig, float height);

/// Clones `templ` into `hands`, wires it to `hud` and shows it. Null (with
/// the engine's log line) when there is no such template.
engine::GameObject* holdWeapon(engine::World& w, engine::Transform& hands, std::string_view templ,
                               const WeaponHud& hud);

}  // namespace content
