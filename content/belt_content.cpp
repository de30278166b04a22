/*
 * Builds the player's weapon belt, the grenade throwing parts and the templates for weapon and
 * ammunition pickups. buildBelt puts the inventory and the weapon manager on the player, then
 * walks the catalogue: the manager learns of every weapon that could be placed in the hands, the
 * inventory just of those in the first slots. The HUD prompt, notice and grenades follow, since
 * they hang on those two components. Pickup weapons in the hands and their crate templates both
 * get their names from pickupName, so the two sides agree.
 */
#include "content/belt_content.h"

#include "content/content.h"
#include "content/debris_templates.h"
#include "content/emitter_templates.h"
#include "content/explosive_templates.h"
#include "content/prop_look.h"
#include "content/touch_controls.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "explosives/grenade_script.h"
#include "modes/tags.h"
#include "weapons/bullet_emitter.h"
#include "weapons/grenade_throw.h"
#include "weapons/weapon_spawner.h"

namespace content {
namespace {

constexpr engine::Vec2 kSlotSize{140, 80};
// Slots are 140 wide, so this pitch leaves a gap of 20 between neighbours.
constexpr float kSlotPitch = 160;
constexpr engine::Vec2 kPromptPos{0, -300}, kPromptSize{520, 60};
constexpr engine::Vec2 kPickupIconPos{0, -220}, kPickupIconSize{200, 100};
constexpr engine::Vec2 kNoticePos{0, 200}, kNoticeSize{520, 60};
constexpr float kRefillSoundLength = 0.8f;
constexpr const char* kPromptText = "按交换键拿起武器";
constexpr const char* kNoticeText = "弹药已补充";
// An ammo box stands about knee high; the trigger reaches a little around it.
constexpr engine::Vec3 kBoxSize{0.8f, 0.5f, 0.5f}, kTriggerSize{1.6f, 1.6f, 1.6f};
constexpr engine::Vec3 kCrateSize{1.0f, 0.3f, 0.4f};
constexpr int32_t kAmmoBoxShare = 2;  // ammo boxes among the draws, beside one of each pickup weapon

// The grenade: a small heavy ball, and the arms that throw it.
constexpr float kGrenadeRadius = 0.06f, kGrenadeMass = 0.4f;
constexpr float kGrenadeImpactLength = 0.3f;  // seconds
// The mesh takes full extents, 2 * 0.06 = 0.12 along each axis, so the drawn ball matches the
// collider's radius.
constexpr engine::Vec3 kGrenadeSize{2 * kGrenadeRadius, 2 * kGrenadeRadius, 2 * kGrenadeRadius};
constexpr float kThrowClip = 1.2f;  // the throw animation, seconds
constexpr engine::Vec3 kGrenadeInHand{0.15f, -0.15f, 0.35f}, kGrenadeRelease{0.1f, 0.05f, 0.6f};
// The grenade icon and count stand left of the magazine and reserve counts (x 660..860), level with them.
constexpr engine::Vec2 kGrenadeIconPos{520, -455}, kGrenadeIconSize{70, 70}, kGrenadeCountPos{600, -455};
constexpr const char* kGrenadeTemplate = "Grenade";

std::string icon(const std::string& weapon) { return "icon_" + weapon; }

/// The temporary minigun in the hands, put away until a pickup hands it out;
/// it writes the same ammunition counts as the belt's weapons.
void holdMiniGun(engine::World& w, engine::Transform& hands, const kit::Hud& hud, Arcade::GunInventory& gi,
                 Arcade::WeaponManager& wm) {
    // Empty counts are passed here; the two ammunition labels are wired by hand below, and the
    // heat gauge is left out.
    engine::GameObject* gun = holdWeapon(w, hands, kMiniGunEmitterTemplate, {});
    if (!gun) return;
    gun->name = pickupName(kMiniGunEmitterTemplate);
    if (auto* e = gun->get<BulletEmitter>()) {
        e->AmmoCount = hud.ammoCount;
        e->MagSize = hud.maxAmmoCount;
    }
    gun->setActive(false);
    gi.Minigun = gun;
    wm.MiniGunIcon = icon(kMiniGunEmitterTemplate);
}

void pickup(engine::GameObject& root, const char* tag, engine::Vec3 size, const PropLook& crate) {
    root.tag = tag;
    auto& trigger = root.add<engine::BoxCollider>();
    trigger.isTrigger = true;
    // Raised by half its height, 0.8, so the trigger's underside lies level with the root instead
    // of reaching below it.
    trigger.center = {0, kTriggerSize.y / 2, 0};
    trigger.size = kTriggerSize;
    auto& look = root.world().create("Crate", &root.transform());
    // The look is lifted in the same way: an ammo box 0.5 high has its centre at 0.25 and stands
    // on the root's level.
    look.transform().localPosition = {0, size.y / 2, 0};
    propLook(look, crate);
}

std::shared_ptr<engine::AnimatorController> throwingArms() {
    // Built on the first call and shared by later ones, so a change to this controller reaches all
    // the arms that use it.
    static auto c = [] {
        auto a = std::make_shared<engine::AnimatorController>("ThrowArms");
        a->addTrigger("Throw");
        auto& base = a->addLayer("Base Layer");
        base.addState("Idle", 1.0f, true);
        base.addState("Throw", kThrowClip);
        base.addTransition("Idle", "Throw").when("Throw", engine::AnimatorCondition::If);
        // No condition is set on the way back: the throw returns to Idle by exit time, without a
        // second trigger.
        base.addTransition("Throw", "Idle").exitAt(1);
        base.setDefaultState("Idle");
        return a;
    }();
    return c;
}

/// The throwing arms in the hands with the grenade held, the thrower on the
/// player, and the grenade icon and count on the HUD.
template <class Mode>
void buildGrenades(engine::World& w, engine::GameObject& player, engine::Transform& hands, const kit::Hud& hud,
                   weapons::GunInventory<Mode>& gi) {
    // The held grenade and the release point are children of the arms, so switching the arms off
    // hides the grenade too. The thrower sits on the player and is not switched off with them.
    auto& arms = w.create("ThrowArms", &hands);
    auto& anim = arms.add<engine::Animator>(throwingArms());
    auto& held = w.create("GrenadeInHand", &arms.transform());
    held.transform().localPosition = kGrenadeInHand;
    auto& heldLook = held.add<engine::SkinnedMeshRenderer>();
    heldLook.sharedMesh = engine::Mesh::create("grenade", kGrenadeSize, engine::MeshShape::Sphere);
    auto& release = w.create("GrenadeSpawnPoint", &arms.transform());
    release.transform().localPosition = kGrenadeRelease;
    auto& thrower = player.add<weapons::GrenadeThrow<Mode>>();
    thrower.anim = &anim;
    thrower.arms = &arms;
    thrower.currentProjectile = &held.transform();
    thrower.bulletSpawnPoint = &release.transform();
    // These names must match the ones registerPickupTemplates registers: the campaign's grenade
    // carries the prefix because its template uses a different script.
    thrower.projectile = modes::isArcade<Mode> ? std::string(kGrenadeTemplate)
                                               : std::string(kCampaignPrefix) + kGrenadeTemplate;
    thrower.gunInventory = &gi;
    engine::Transform& panel = hud.gamePanel->transform();
    // In the HUD's bottom row, by the ammunition in the lower-right corner.
    auto& grenadeIcon = kit::pin(kit::widget(w, "GrenadeIcon", panel, kGrenadeIconPos, kGrenadeIconSize), kit::kBottomRight)
                            .add<engine::Image>();
    grenadeIcon.sprite = "icon_grenade";
    thrower.icon = &grenadeIcon;
    // The count starts at the thrower's maxAmmo, so the label needs no separate starting number.
    thrower.grenadesAvailable = &kit::label(w, "GrenadesAvailable", panel, kGrenadeCountPos, {80, 60},
                                            std::to_string(thrower.maxAmmo));
    kit::pin(thrower.grenadesAvailable->gameObject(), kit::kBottomRight);
    // Put away last, once the thrower holds its references to the arms and their children.
    arms.setActive(false);
}

/// What every grenade of a template shares: its look and its impact sound.
struct GrenadeKit {
    PropLook model;
    std::shared_ptr<const engine::AudioClip> impact;
};

template <class Script>
void grenade(engine::GameObject& root, const GrenadeKit& kit) {
    auto& rb = root.add<engine::Rigidbody>();
    rb.setMass(kGrenadeMass);
    root.add<engine::SphereCollider>().radius = kGrenadeRadius;
    propLook(root.world().create("Model", &root.transform()), kit.model);
    auto& g = root.add<Script>();
    wireSurfaceExplosions(g);
    wireBlood(g);
    // The clip is shared through the kit, but every grenade gets its own sound object under its
    // root.
    g.impactSound = &kit::sound(root.world(), "GrenadeImpact", root.transform(), kit.impact);
}

}  // namespace

std::string pickupName(const std::string& weapon) { return weapon + kPickupSuffix; }

std::vector<std::string> pickupTemplates() {
    // The ammo box is repeated to give it more weight among the draws. With three pickup weapons
    // in the catalogue, the list would hold 2 + 3 + 1 = 6 entries, two of them ammo boxes.
    std::vector<std::string> out(kAmmoBoxShare, kAmmoBoxTemplate);
    for (size_t i = kFirstPickupWeapon; i < kArcadeCatalogue.size(); ++i) out.push_back(pickupName(kArcadeCatalogue[i]));
    out.push_back(pickupName(kMiniGunEmitterTemplate));
    return out;
}

template <class Mode>
Belt<Mode> buildBelt(engine::World& w, engine::GameObject& player, engine::Transform& hands, const kit::Hud& hud,
                     const std::vector<std::string>& catalogue, size_t slots) {
    auto& gi = player.add<weapons::GunInventory<Mode>>();
    auto& wm = player.add<weapons::WeaponManager<Mode>>();
    // The two components point at each other, so both must be on the player before either is
    // wired.
    gi.weaponManager = &wm;
    wm.GI = &gi;
    const WeaponHud counts{hud.ammoCount, hud.maxAmmoCount, hud.heatGauge};
    engine::Transform& row = hud.weaponSlots->transform();
    // One and a half pitches to the left centres a row of four: the slots fall at -240, -80, 80
    // and 240.
    const float left = -kSlotPitch * 1.5f;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // The prefix goes into the template name alone; icons, pickup names and the pistol test
        // below use the plain catalogue name in both modes.
        const std::string templ = modes::isArcade<Mode> ? catalogue[i] : std::string(kCampaignPrefix) + catalogue[i];
        engine::GameObject* weapon = holdWeapon(w, hands, templ, counts);
        // A weapon that cannot be held is skipped before anything is pushed, so the manager's Guns
        // and GunIcons stay in step with each other, though no longer with the catalogue's
        // indices.
        if (!weapon) continue;
        if (i >= kFirstPickupWeapon) weapon->name = pickupName(catalogue[i]);
        // Read after the possible renaming above, so the manager stores the name the object really
        // has.
        if (catalogue[i] == kPistolTemplate) wm.HandGunName = weapon->name;
        if constexpr (modes::isArcade<Mode>) weapon->add<Arcade::GunUnlocked>();
        wm.Guns.push_back(weapon);
        wm.GunIcons.push_back(icon(catalogue[i]));
        // Pickup weapons get no slot on the HUD. A belt weapon beyond the starting slots does:
        // with slots = 2, the one at index 2 shows as Slot3 with key 3, but has no entry in the
        // inventory yet.
        if (i < kFirstPickupWeapon) {
            const std::string name = "Slot" + std::to_string(i + 1);
            auto& slot = kit::widget(w, name.c_str(), row, {left + kSlotPitch * static_cast<float>(i), 0}, kSlotSize);
            auto& img = slot.add<engine::Image>();
            img.sprite = icon(catalogue[i]);
            kit::makeSlotKey(slot, std::to_string(i + 1).c_str());  // the number key of its slot
            wm.GunSlots.push_back(&slot);
            if (i < slots) {
                // The inventory's lists are parallel: one index must mean the same weapon in Guns,
                // Bullets, GunIcons and, in the arcade, GU. Push to all of them together.
                gi.Guns.push_back(weapon);
                gi.Bullets.push_back(weapon->get<weapons::ArmController<Mode>>());
                gi.GunIcons.push_back(&img);
                if constexpr (modes::isArcade<Mode>) gi.GU.push_back(weapon->get<Arcade::GunUnlocked>());
            }
        }
        // The belt's own weapons stay out for the belt to put away as play begins, so each has
        // woken with its magazine and reserve (and its icon shows them); the rest wait put away.
        if (i >= slots) weapon->setActive(false);
    }
    engine::Transform& panel = hud.gamePanel->transform();
    auto& prompt = kit::label(w, "WeaponPick", panel, kPromptPos, kPromptSize, kPromptText);
    wm.WeaponPick = &prompt.gameObject();
    kit::buildSwapButton(w, prompt.gameObject());
    // The icon is a child of the prompt and shows and hides with it. Its place is therefore given
    // relative to the prompt: (0, -220) - (0, -300) = (0, 80), which is 80 above it.
    auto& onScreen = kit::widget(w, "PickupIcon", prompt.transform(), kPickupIconPos - kPromptPos, kPickupIconSize)
                         .add<engine::Image>();
    wm.OnScreenSprite = &onScreen;
    gi.ammoUpdated = &kit::label(w, "AmmoUpdated", panel, kNoticePos, kNoticeSize, kNoticeText).gameObject();
    gi.ReloadSound = &kit::sound(w, "AmmoRefill", player.transform(), kRefillSoundLength);
    // holdMiniGun takes the arcade's own types, so this must stay a compile-time branch; the
    // campaign's version would not compile with the call in it.
    if constexpr (modes::isArcade<Mode>) holdMiniGun(w, hands, hud, gi, wm);
    buildGrenades<Mode>(w, player, hands, hud, gi);
    return {&gi, &wm};
}

// The body of buildBelt lives in this file, so a further mode needs its own instantiation here to
// link.
template Belt<modes::ArcadeMode> buildBelt(engine::World&, engine::GameObject&, engine::Transform&, const kit::Hud&,
                                           const std::vector<std::string>&, size_t);
template Belt<modes::CampaignMode> buildBelt(engine::World&, engine::GameObject&, engine::Transform&,
                                             const kit::Hud&, const std::vector<std::string>&, size_t);

engine::GameObject& buildPickupSpot(engine::World& w, const char* name, engine::Vec3 at,
                                    const std::vector<std::string>& templates) {
    auto& spot = w.create(name);
    spot.transform().localPosition = at;
    w.create("Fixture", &spot.transform());  // the spot's own child: a pickup is out when there are two
    auto& spawner = spot.add<Arcade::WeaponSpawner>();
    spawner.Guns = templates;
    // MaxIndex is the number of entries, one past the last valid index, and has to change whenever
    // Guns does.
    spawner.MaxIndex = static_cast<int32_t>(templates.size());
    return spot;
}

void registerPickupTemplates(engine::Engine& e) {
    engine::World& w = e.world();
    // Looks are made once here and worn by every clone.
    const GrenadeKit grenadeKit{{engine::Mesh::create("grenade", kGrenadeSize, engine::MeshShape::Sphere),
                                 engine::Material::create("grenade_olive", {0.3f, 0.35f, 0.2f, 1})},
                                engine::AudioClip::create("GrenadeImpact", kGrenadeImpactLength)};
    // The kit is captured by value because clones are made after this function has returned; the
    // copies still share one impact clip.
    w.addTemplate(kGrenadeTemplate,
                  [grenadeKit](engine::GameObject& root) { grenade<Arcade::GrenadeScript>(root, grenadeKit); });
    w.addTemplate(std::string(kCampaignPrefix) + kGrenadeTemplate,
                  [grenadeKit](engine::GameObject& root) { grenade<Campaign::GrenadeScript>(root, grenadeKit); });
    w.addTemplate(kAmmoBoxTemplate, [box = makePropLook("ammo_box", kBoxSize, {0.3f, 0.35f, 0.2f, 1})](
                                        engine::GameObject& root) {
        pickup(root, modes::tags::AmmoBox, kBoxSize, box);
    });
    // Covers the same weapons as pickupTemplates, from kFirstPickupWeapon on plus the minigun. The
    // two must change together, or a spot could be given a name that has no template.
    std::vector<std::string> pickupWeapons(kArcadeCatalogue.begin() + kFirstPickupWeapon, kArcadeCatalogue.end());
    pickupWeapons.push_back(kMiniGunEmitterTemplate);
    // One crate look serves every weapon, so the crates differ by template name and not by
    // appearance.
    const PropLook crate = makePropLook("weapon_crate", kCrateSize, {0.25f, 0.25f, 0.28f, 1});
    for (const std::string& weapon : pickupWeapons)
        w.addTemplate(pickupName(weapon),
                      [crate](engine::GameObject& root) { pickup(root, modes::tags::Guns, kCrateSize, crate); });
}

}  // namespace content
