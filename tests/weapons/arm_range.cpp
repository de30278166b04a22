/*
 * Builds the world the weapon tests shoot in, places targets in it and writes their input. The
 * constructor registers templates, adds a scene and loads it; the scene's callback runs build,
 * which fills the player, eye, weapon, HUD and manager members, so tests can use them once
 * construction ends. Targets are placed along +z whatever way the player faces. The engine's world
 * owns the objects, and the range holds plain pointers to them. The input functions at the end
 * write to state outside any range.
 */
#include "tests/weapons/arm_range.h"

#include "content/content.h"
#include "content/debris_templates.h"
#include "content/zombie_templates.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "tests/support/yard.h"

namespace arm_test {

namespace {
// With x and z at 0, a distance from the world origin is also a distance from the player.
constexpr engine::Vec3 kPlayerAt{0, 0.05f, 0};
constexpr float kPlayerHealth = 100;
constexpr const char* kStandIns[] = {
    content::kMetalImpactTemplate,    content::kMetalStaticImpactTemplate,    content::kWoodImpactTemplate,
    content::kWoodStaticImpactTemplate, content::kConcreteImpactTemplate,    content::kConcreteStaticImpactTemplate,
    content::kDirtImpactTemplate,     content::kDirtStaticImpactTemplate,     content::kWaterImpactTemplate,
    content::kBloodImpactTemplate,    content::kZombieBloodPoolTemplates[0],  content::kZombieBloodSplatterTemplate,
    content::kCasingTemplate,         content::kShotgunShellTemplate,         content::kRocketTemplate,
};
}  // namespace

Range::Range(RangeOptions options) {
    engine_ = std::make_unique<engine::Engine>();
    auto& w = engine_->world();
    content::registerZombieTemplates(*engine_);
    content::registerWeaponTemplates(*engine_);
    content::registerExplosiveTemplates(*engine_);
    // The builder does nothing, so a clone has a name to count by and no behaviour of its own.
    if (options.hasTemplates)
        for (const char* name : kStandIns) w.addTemplate(name, [](engine::GameObject&) {});
    const int index = 7;
    // The callback keeps its own copy of the options, since the parameter ends with the
    // constructor. It also keeps this, which stays valid because a Range can be neither copied nor
    // moved.
    w.addScene(index, options.sceneName, [this, options](engine::World& w, engine::Scene&) { build(w, options); });
    w.load(index);
    engine_->frame(kFrame);  // the load takes effect at the end of this frame
    step();                  // first ticks
}

Range::~Range() {
    // Scripted input is reached through a static call, so a control left pressed could carry over
    // into the next test.
    engine::Input::script().releaseAll();
}

void Range::build(engine::World& w, const RangeOptions& o) {
    test_support::buildYard(w, 40, "Untagged");

    auto& managers = w.create("GameManager");
    // Just one of menu and gm is set, and owner points to the same object through its base type
    // for the HUD.
    modes::PlayMenu* owner;
    if (o.campaign) {
        menu = &managers.add<Campaign::GameManager>();
        owner = menu;
    } else {
        gm = &managers.add<Arcade::ManagerGame>();
        owner = gm;
    }
    hud = content::kit::buildHud(w, {.banner = "", .deathBanner = "", .restart = ""}, *owner, {"", "", ""});
    engine::GameObject* hands;
    if (gm) {
        hands = content::kit::buildArcadePlayer(w, kPlayerAt, kPlayerHealth, hud, *gm).PlayerHands.get();
    } else {
        hands = content::kit::buildPlayerBody(w, kPlayerAt).hands;
    }
    // Relies on the hierarchy: the hands' parent is the eye, and the topmost object is the player.
    player = &hands->transform().root().gameObject();
    eye = &hands->transform().parent()->gameObject();
    const std::string templ = o.campaign ? std::string(content::kCampaignPrefix) + o.weapon : o.weapon;
    weapon = content::holdWeapon(w, hands->transform(), templ, {hud.ammoCount, hud.maxAmmoCount, hud.heatGauge});
}

engine::BoxCollider& Range::wall(const std::string& tag, float distance) {
    auto& o = engine_->world().create(tag + " wall");
    o.tag = tag;
    // The distance runs to the box's centre. At 5, with a depth of 0.5, its near face is at 4.75.
    const engine::Vec3 at = eye->transform().position() + engine::Vec3(0, 0, distance);
    o.transform().setPosition(at);
    auto& box = o.add<engine::BoxCollider>();
    box.size = {4, 4, 0.5f};
    return box;
}

engine::GameObject& Range::prop(const char* templ, float distance) {
    const engine::Vec3 eye = this->eye->transform().position();
    return *engine_->world().clone(templ, {eye.x, 0, eye.z + distance});
}

Arcade::ZombieDie& Range::zombie(float distance) {
    // Measured from the world origin, unlike wall and prop, which start from the eye.
    engine::GameObject* z = engine_->world().clone(content::kZombieTemplate, {0, 0, distance},
                                                   engine::Quat::euler(0, 180, 0));
    auto& health = *z->get<Arcade::ZombieDie>();
    health.HP = 1000;
    return health;
}

int Range::count(const std::string& templ) const {
    int n = 0;
    for (engine::GameObject* o : engine_->world().allObjects())
        if (o->name == templ && !o->destroyPending()) ++n;
    return n;
}

void Range::pause(bool on) {
    if (gm) gm->isPause = on;
    if (menu) menu->isPause = on;
}

// Stays as set until another call changes it, whereas tapFire needs no release.
void holdFire(bool held) { engine::TouchInput::setMouseButton(0, held); }

void tapFire() { engine::Input::script().tap(engine::InputControl::touchMouse(0)); }

void tapButton(const char* name) { engine::Input::script().tap(engine::InputControl::touchButton(name)); }

void setTrigger(float value) { engine::TouchInput::setAxis("RightTrigger", value); }

}  // namespace arm_test
