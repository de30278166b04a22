// Watches and replays name a component by the type it gives itself beside its
// field description: every component the shipped scenes describe names one,
// spelled as the watches accept it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/game_setup.h"
#include "app/watch.h"
#include "engine/core/game_object.h"

namespace {

// Every "Object/Type" of a described field in the scene after `seconds` of
// play (without the "#n" of objects that share a name), and the keys whose
// component names no type.
struct Named {
    std::set<std::string> types;
    std::vector<std::string> unnamed;
};

void namesIn(int scene, double seconds, Named& into) {
    engine::Engine eng(holdout::engineOptions(1, "memory"));
    holdout::installGame(eng);
    ASSERT_TRUE(engine::world().hasScene(scene)) << scene;
    engine::world().load(scene);
    for (int frame = 0; frame < seconds * 60; ++frame) eng.frame(1.0f / 60);
    for (const auto& [key, value] : holdout::snapshot()) {
        const size_t slash = key.find('/'), dot = key.find('.', slash);
        if (dot == slash + 1) {
            into.unnamed.push_back(key);
            continue;
        }
        const std::string object = key.substr(0, std::min(slash, key.find('#')));
        into.types.insert(object + key.substr(slash, dot - slash));
    }
}

}  // namespace

TEST(WatchTypes, EveryDescribedComponentOfTheShippedScenesNamesItsTypeInTheWatchesSpelling) {
    Named named;
    // Boot, StartScreen, Loading, Tutorial, GameScene and Outpost, each 12 s in: zombies and bosses are out.
    for (int scene = 0; scene <= 5; ++scene) namesIn(scene, 12, named);
    EXPECT_TRUE(named.unnamed.empty()) << named.unnamed.size() << " unnamed, the first " << named.unnamed.front();
    // Twins in their mode's namespace, zombie twins with their kind, classes of one mode in
    // theirs, shared helpers and engine types bare.
    for (const char* type : {"GameManager/Arcade::ManagerGame", "GameManager/Campaign::ManagerGame",
                             "GameManager/Arcade::ManagerGameTutorial", "GameManager/Campaign::GameManager",
                             "Player/Arcade::Damage", "Player/Campaign::Damage", "Zombie/Arcade::ZombieDie",
                             "Zombie/Arcade::Navigation", "ZombieBoss/Arcade::NavigationBoss",
                             "ZombieBoss/Arcade::ZombieBossDie", "ZombieBoss/Arcade::RandomZombieBoss",
                             "ZombieSpawner/Arcade::Spawning", "HealthPack/HealthValue", "StartScreen/StartScreen",
                             "KillCount/Text", "KX_PolicyManager/PolicyManager", "KX_ServicePanel/PopOutPanel"})
        EXPECT_TRUE(named.types.count(type)) << type;
}
