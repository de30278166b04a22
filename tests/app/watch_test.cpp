// Watches and replays name a component by the type it gives itself beside its
// field description: every component the shipped scenes describe names one,
// spelled as the watches accept it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_setup.h"
#include "app/watch.h"
#include "engine/core/game_object.h"

namespace {

// The types of every described field in the scene after `seconds` of play,
// and the keys whose component names no type.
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
        const std::string type = key.substr(slash + 1, dot - slash - 1);
        if (type.empty()) into.unnamed.push_back(key);
        else into.types.insert(type);
    }
}

}  // namespace

TEST(WatchTypes, EveryDescribedComponentOfTheShippedScenesNamesItsTypeInTheWatchesSpelling) {
    Named named;
    // Boot, StartScreen, Loading, Tutorial, GameScene and Outpost, each 12 s in: zombies and bosses are out.
    for (int scene = 0; scene <= 5; ++scene) namesIn(scene, 12, named);
    EXPECT_TRUE(named.unnamed.empty()) << named.unnamed.size() << " unnamed, the first " << named.unnamed.front();
    std::string all;
    for (const std::string& t : named.types) all += t + " ";
    // Twins in their mode's namespace, zombie twins with their kind, classes of one mode in
    // theirs, shared helpers and engine types bare.
    for (const char* type : {"Arcade::ManagerGame", "Campaign::ManagerGame", "Arcade::ManagerGameTutorial",
                             "Arcade::Damage", "Campaign::Damage", "Arcade::ZombieDie", "Arcade::Navigation",
                             "Arcade::Spawning", "Campaign::GameManager", "HealthValue", "StartScreen", "Text",
                             "PolicyManager", "PopOutPanel"})
        EXPECT_TRUE(named.types.count(type)) << type << " is not among: " << all;
}
