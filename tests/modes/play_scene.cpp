/*
 * Builds a complete play scene in code and hands tests direct pointers into it. The constructor
 * creates an engine over counting preferences, registers a game scene whose builder is build(),
 * loads it and runs two frames, so the pointers are set when it returns. The HUD comes first, then
 * the player, then the optional manager, because each later step reads pointers stored by an
 * earlier one. Zombies and health packs are added afterwards, on request, to the running world.
 */
#include "tests/modes/play_scene.h"

#include "content/content.h"
#include "tests/support/player.h"
#include "modes/health_value.h"
#include "zombies/random_zombie.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"

namespace testing_play {

namespace {

constexpr engine::Vec3 kPlayerAt{0, 0, 0};

engine::GameObject& panel(engine::World& w, const char* name, engine::Transform* parent = nullptr) {
    return w.create(name, parent);
}
engine::Text& label(engine::World& w, const char* name, engine::Transform* parent = nullptr) {
    return w.create(name, parent).add<engine::Text>();
}

}  // namespace

PlayScene::PlayScene(SceneOptions options, int32_t storedBest) {
    // The raw pointer is taken before ownership moves into the engine options; it is for reading
    // the write counter and must not outlive the engine.
    auto p = std::make_unique<CountingPrefs>();
    prefs = p.get();
    engine::Engine::Options eo;
    eo.prefs = std::move(p);
    engine_ = std::make_unique<engine::Engine>(std::move(eo));
    // The default of -1 writes no key at all, so a test can tell "no best yet" from a stored 0.
    // The value has to be in place before the scene loads.
    if (storedBest >= 0) engine_->prefs().setInt("ZombiesKilled", storedBest);
    // Forgets the seeding write above, so that the counter holds only writes made from here on.
    prefs->writes = 0;
    // Static, so a value left by an earlier test would still be there; after this, another value
    // means that something in this scene set it.
    LoadingScreenManager::sceneToLoad = -1;

    auto& w = engine_->world();
    // An empty builder: the loading scene can be switched to, but puts no objects into the world.
    content::addScene(w, modes::scenes::Loading, [](engine::World&, engine::Scene&) {});
    // The options are captured by copy because the builder stays registered after the
    // constructor's parameter is gone. Capturing this means the PlayScene must stay where it is
    // while the engine lives.
    content::addScene(w, modes::scenes::GameScene, [this, options](engine::World& w, engine::Scene&) { build(w, options); });
    // Empty templates let blood objects be created by name and then counted with countObjects(),
    // with no effects attached.
    w.addTemplate("BloodSplat", [](engine::GameObject&) {});
    w.addTemplate("BloodPrefab", [](engine::GameObject&) {});
    w.load(modes::scenes::GameScene.index);
    engine_->frame(kFrame);  // the load takes effect at the end of this frame
    engine_->frame(kFrame);  // starts and the first frame tick
}

PlayScene::~PlayScene() = default;

void PlayScene::build(engine::World& w, const SceneOptions& o) {
    buildHud(w);  // first: the player looks its panels up by tag when it is created
    buildPlayer(w, o);
    if (o.withManager) buildManager(w, o);
}

void PlayScene::buildHud(engine::World& w) {
    auto& canvas = panel(w, "Canvas");
    auto* c = &canvas.transform();
    gamePanel = &panel(w, "GamePanel", c);
    gamePanel->tag = "GamePanel";
    endGamePanel = &panel(w, "EndGamePanel", c);
    endGamePanel->tag = "EndGamePanel";
    overlay = &panel(w, "Overlay", c);
    overlay->tag = "Overlay";
    darkSouls = &panel(w, "DarkSouls", c);
    darkSouls->tag = "DarkSouls";
    diedLabel = &label(w, "Died", &darkSouls->transform());

    auto* g = &gamePanel->transform();
    timerLabel = &label(w, "Timer", g);
    killLabel = &label(w, "Kills", g);
    bestLabel = &label(w, "Best", g);
    waveLabel = &label(w, "Wave", g);
    xpWidget = &panel(w, "XP", g);
    // Kept both as an object and as its Image, like the level label below: Arcade::Damage is given
    // the objects, the manager the components.
    xpBarObject = &panel(w, "XPBar", &xpWidget->transform());
    xpBar = &xpBarObject->add<engine::Image>();
    maxXPText = &panel(w, "Level", &xpWidget->transform());
    levelLabel = &maxXPText->add<engine::Text>();
    banner = &panel(w, "WeaponUnlocked", g);
    weaponSlots = &panel(w, "WeaponSlots", g);
    healthBar = &panel(w, "HealthBar", g).add<engine::Image>();
    healthText = &label(w, "HealthNumber", g);
    flash = &panel(w, "Flash", c).add<engine::Image>();
    restart = &panel(w, "Restart", &endGamePanel->transform());
    // Starts hidden, so a test that finds it active knows the game switched it on.
    restart->setActive(false);

    pause.menu = &panel(w, "Menu", c);
    auto* m = &pause.menu->transform();
    pause.restartButton = &panel(w, "RestartButton", m);
    pause.options = &panel(w, "Options", m);
    pause.graphicsButton = &panel(w, "GraphicsButton", &pause.options->transform());
    // The graphics, audio and mouse panels sit beside Options under the menu, not inside it, so
    // one can be shown while Options is off.
    pause.graphicsPanel = &panel(w, "GraphicsPanel", m);
    pause.resolutionDropdown = &panel(w, "Resolution", &pause.graphicsPanel->transform());
    pause.audioPanel = &panel(w, "AudioPanel", m);
    pause.masterSlider = &panel(w, "Master", &pause.audioPanel->transform());
    pause.mousePanel = &panel(w, "MousePanel", m);
    pause.mouseXSlider = &panel(w, "MouseX", &pause.mousePanel->transform());
    pause.confirmPanel = &panel(w, "Confirm", m);
    pause.yesButton = &panel(w, "Yes", &pause.confirmPanel->transform());
    pause.confirmQuit = &panel(w, "ConfirmQuit", m);
    pause.yesButtonQuit = &panel(w, "YesQuit", &pause.confirmQuit->transform());
    // Created without a parent, outside the menu, so that toggling the menu object leaves the
    // event system alone.
    pause.eventSystem = &panel(w, "EventSystem").add<engine::EventSystem>();
}

void PlayScene::buildPlayer(engine::World& w, const SceneOptions& o) {
    // Copies widgets that buildHud() has stored; run before it, this would pass null pointers on.
    content::kit::Hud hud;
    hud.healthBar = healthBar;
    hud.healthText = healthText;
    hud.flash = flash;
    hud.weaponSlots = weaponSlots;
    content::kit::PlayerBody p;
    // Generic because it is called with both Damage types.
    auto keepStandIns = [](auto& d) {
        // The scene's own empty blood templates, which the tests count.
        d.BloodSplat = "BloodSplat";
        d.BloodPrefab = "BloodPrefab";
    };
    // Just one of cdmg and dmg is set and the other stays null. health points to the same object
    // through its base type, which lets buildManager() wire it without asking for the mode.
    if (o.campaign) {
        cdmg = &test_support::buildPlayerWithHealth<Campaign::Damage>(w, kPlayerAt, p, hud);
        keepStandIns(*cdmg);
        cdmg->died = diedLabel;
        health = cdmg;
    } else {
        dmg = &test_support::buildPlayerWithHealth<Arcade::Damage>(w, kPlayerAt, p, hud);
        keepStandIns(*dmg);
        dmg->XPBar = xpBarObject;
        dmg->MaxXPText = maxXPText;
        dmg->reStart = restart;
        health = dmg;
    }
    player = p.player;
    box = p.body;
    body = p.rb;
    body->setUseGravity(false);  // no ground: positions stay where the tests put them
    movement = p.movement;
    hands = p.hands;
    rig = p.rig;
    rigAnimator = p.rigAnimator;
    freeCamera = p.freeCamera;
    groan0 = p.groan0;
    groan1 = p.groan1;
    dieSound = p.die;
    healthSound = p.healthSound;
}

void PlayScene::buildManager(engine::World& w, const SceneOptions& o) {
    auto& music = w.create("Music");
    auto track = [&](const char* name, float length) {
        auto& s = w.create(name, &music.transform()).add<engine::AudioSource>();
        s.clip = engine::AudioClip::create(name, length);
        return &s;
    };
    bgm = track("BGM", 180);
    bgm->loop = true;
    // Unlike the other two tracks, the intro is not set to repeat, so it can run out and hand over
    // to the loop.
    intro = track("Intro", 8);
    loop = track("Loop", 95);
    loop->loop = true;
    dof = &w.create("Camera").add<engine::DepthOfField>();
    // Off at the start, so that finding it enabled later shows a change made during play.
    dof->setEnabled(false);

    // Generic over the two managers, which must therefore keep the same field names: a name
    // changed in one of them alone stops this from compiling. It reads health and player, so the
    // player must already be built.
    auto wire = [&](auto& m) {
        m.dmg = health;
        m.Player = player;
        m.BGM = bgm;
        m.dofDep = dof;
        pause.wire(m);
        m.Timer = timerLabel;
        m.ZombieCounter = killLabel;
        m.best = bestLabel;
        m.XPBar = xpBar;
        m.WeaponUnlock = banner;
        m.WaveNumber = waveLabel;
        m.XPText = levelLabel;
        m.XPImage = xpWidget;
        m.introSource = intro;
        m.inGameLoop = loop;
    };
    auto& holder = w.create("GameManager");
    if (o.campaign) {
        cgm = &holder.add<Campaign::ManagerGame>();
        wire(*cgm);
        manager = cgm;
    } else {
        gm = &holder.add<Arcade::ManagerGame>();
        wire(*gm);
        manager = gm;
    }
}

engine::BoxCollider& PlayScene::addZombie(const std::string& tag, float distance, float hitDamage,
                                          float distanceToPlayer) {
    // The counter is shared by all tags and starts at 1: a "Zombie" followed by a "ZombieBoss"
    // gives "Zombie1" and "ZombieBoss2". countObjects() needs that full name.
    auto& z = engine::world().create(tag + std::to_string(++zombies_));
    z.tag = tag;
    // The offset runs along the world's Z axis, whichever way the player faces.
    z.transform().setPosition(player->transform().position() + engine::Vec3(0, 0, distance));
    auto controller = std::make_shared<engine::AnimatorController>("Zombie");
    controller->addFloat("DistanceToPlayer");
    // This animator value is independent of the real distance: a zombie placed 5 away still
    // reports 1 by default.
    z.add<engine::Animator>(controller).setFloat("DistanceToPlayer", distanceToPlayer);
    // Only this exact tag gets the boss components; any other tag makes an ordinary zombie.
    if (tag == "ZombieBoss") {
        z.add<Arcade::ZombieBossDie>();
        z.add<Arcade::RandomZombieBoss>().Damage = hitDamage;
    } else {
        z.add<Arcade::ZombieDie>();
        z.add<Arcade::RandomZombie>().Damage = hitDamage;
    }
    auto& c = z.add<engine::BoxCollider>();
    c.size = engine::Vec3(0.1f, 0.1f, 0.1f);  // clear of the player's body: contacts come from the test
    c.isTrigger = true;
    return c;
}

engine::BoxCollider& PlayScene::addHealthPack(float worth) {
    auto& pack = engine::world().create("HealthPack");
    pack.tag = "HealthPack";
    pack.add<HealthValue>().HealthAdd = worth;
    // Well away from the player, who is built at the origin.
    pack.transform().setPosition(engine::Vec3(10, 0, 10));
    auto& c = pack.add<engine::BoxCollider>();
    c.isTrigger = true;
    return c;
}

int PlayScene::countObjects(const std::string& name) const {
    int n = 0;
    // Objects already marked for destruction are still in the list, so they are skipped to count
    // only those that will remain.
    for (engine::GameObject* o : engine::world().allObjects())
        if (o->name == name && !o->destroyPending()) ++n;
    return n;
}

}  // namespace testing_play
