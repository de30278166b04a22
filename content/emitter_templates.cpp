// The bullet emitters' weapons: the minigun that fires physical bullets, with
// the shell ejector that throws a case out at each aimed pull of the trigger.
#include "content/emitter_templates.h"

#include "content/content.h"
#include "content/debris_templates.h"
#include "content/weapon_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "weapons/bullet_emitter.h"
#include "weapons/ejector.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------

constexpr int32_t kMiniGunClip = 500;
constexpr float kMiniGunForce = 100;       // a 20 g bullet leaves at about 100 m/s
constexpr float kMiniGunSpread = 0.0004f;  // per bullet; the spread never narrows
constexpr float kMiniGunLoopLength = 1.8f, kMiniGunSpinDownLength = 1.1f;
// Its shots leave no casing of their own: aimed, every pull of the trigger
// throws one out of the port on the right.
constexpr engine::Vec3 kEjectionPort{0.07f, 0.03f, 0.25f};
constexpr float kEjectMinForce = 1, kEjectMaxForce = 2;  // N, beside the case's own throw

void miniGun(engine::GameObject& root) {
    auto& w = root.world();
    auto& e = root.add<BulletEmitter>();
    e.isMiniGun = true;
    e.FullAuto = true;
    e.ClipSize = kMiniGunClip;
    e.ShootForce = kMiniGunForce;
    e.spreadOverTime = kMiniGunSpread;
    e.BulletPrefab = kBulletTemplate;
    e.MuzzleFlash = kMuzzleFlashTemplate;
    auto& muzzle = w.create("Muzzle", &root.transform());
    muzzle.transform().localPosition = {0, 0, 0.6f};
    e.MuzzleFlashPosition = &muzzle.transform();
    auto& shot = root.add<engine::AudioSource>();
    shot.clip = engine::AudioClip::create("minigun_fire_loop", kMiniGunLoopLength);
    e.GunShot = &shot;
    auto& spin = w.create("SpinDown", &root.transform()).add<engine::AudioSource>();
    spin.clip = engine::AudioClip::create("minigun_spin_down", kMiniGunSpinDownLength);
    e.ReloadSound = &spin;
    auto& port = w.create("EjectionPort", &root.transform());
    port.transform().localPosition = kEjectionPort;
    auto& ejector = port.add<Ejector>();
    ejector.ShellPrefab = kCasingTemplate;
    ejector.minForce = kEjectMinForce;
    ejector.maxForce = kEjectMaxForce;
    addHeldModel(root, kMiniGunEmitterTemplate);
}

}  // namespace

void registerEmitterTemplates(engine::Engine& e) { e.world().addTemplate(kMiniGunEmitterTemplate, miniGun); }

}  // namespace content
