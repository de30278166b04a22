// Every sprite a shipped scene can show has a picture: the HUD's weapon and
// grenade icons, the loading screen's marks, the channel's video mark and
// promotional pictures. A picture is a drawing (clear round its shape, solid
// in it), never a plain block, and each weapon's icon is its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/kx_pause_panel_manager.h"
#include "content/content.h"
#include "content/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/ui/image.h"
#include "weapons/weapon_manager.h"

namespace {

/// Every sprite name the objects of the loaded scenes show or can be given (hidden objects too).
void collectSprites(std::set<std::string>& names) {
    for (engine::GameObject* o : engine::world().allObjects()) {
        if (const auto* img = o->get<engine::Image>(); img && !img->sprite.empty()) names.insert(img->sprite);
        if (const auto* wm = o->get<Arcade::WeaponManager>()) {
            names.insert(wm->GunIcons.begin(), wm->GunIcons.end());
            if (!wm->MiniGunIcon.empty()) names.insert(wm->MiniGunIcon);
        }
        if (const auto* wm = o->get<Campaign::WeaponManager>()) names.insert(wm->GunIcons.begin(), wm->GunIcons.end());
        if (const auto* pause = o->get<KX_PausePanelManager>()) names.insert(pause->宣传图.begin(), pause->宣传图.end());
    }
}

std::set<std::string> spritesOfEveryScene() {
    std::set<std::string> names;
    for (int index = 0; index <= 20; ++index) {
        engine::Engine eng;
        content::registerContent(eng);
        engine::installHost(std::make_unique<engine::ScriptedHost>()).implementAll();
        if (!engine::world().hasScene(index)) continue;
        engine::world().load(index);
        eng.run(3, 0.02f);
        collectSprites(names);
    }
    return names;
}

TEST(UiSprites, EverySpriteAShippedSceneShowsHasAPictureDrawnOnAClearGround) {
    const std::set<std::string> names = spritesOfEveryScene();
    for (const char* expected : {"icon_grenade", "icon_AssaultRifle", "icon_Pistol", "icon_RocketLauncher",
                                 "icon_MiniGunEmitter", "loading_spinner", "KX_VideoMark", "KX_Promo_Horde"})
        EXPECT_EQ(names.count(expected), 1u) << expected << " is named by the scenes";
    for (const std::string& name : names) {
        const engine::SpritePicture p = content::spritePicture(name);
        ASSERT_FALSE(p.empty()) << "the sprite " << name << " has no picture";
        size_t clear = 0, seen = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) {
            if (p.rgba[i] < 8) ++clear;
            if (p.rgba[i] >= 128) ++seen;
        }
        const size_t area = static_cast<size_t>(p.width) * p.height;
        EXPECT_GT(seen, area / 25) << name << ": a shape the player sees";
        // The promotional pictures fill their panel; everything else is a shape on a clear ground.
        if (name.rfind("KX_Promo", 0) != 0) {
            EXPECT_GT(clear, area / 20) << name << ": a shape, not a plain block";
        }
    }
}

TEST(UiSprites, EachWeaponsIconIsItsOwnAndUnknownNamesHaveNone) {
    // Pictures told apart by a hash of their bytes.
    auto hash = [](const std::vector<uint8_t>& bytes) {
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
        return h;
    };
    std::set<uint64_t> pictures;
    const std::set<std::string> weapons{"AssaultRifle", "Pistol", "Shotgun", "Knife", "Flamethrower", "Minigun",
                                        "RocketLauncher"};
    for (const std::string& w : weapons) pictures.insert(hash(content::spritePicture("icon_" + w).rgba));
    EXPECT_EQ(pictures.size(), weapons.size());
    EXPECT_TRUE(content::spritePicture("icon_").empty());
    EXPECT_TRUE(content::spritePicture("no such sprite").empty());
    for (const std::string& name : content::shippedSprites()) EXPECT_FALSE(content::spritePicture(name).empty()) << name;
}

}  // namespace
