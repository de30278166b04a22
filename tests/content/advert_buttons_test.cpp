/*
 * Holds the shipped scenes and the shipped advert list to each other. One test walks the scenes,
 * gathers the names of their buttons and toggles and requires a line for each in
 * content::advertButtons(); the other reads the finished ADList from the resources and checks
 * chosen names. registerContent has to run first in both, as it supplies the scenes and the list.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/pop_out_panel.h"
#include "content/advert_buttons.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "modes/scene_table.h"

namespace {

// Every button and toggle a player can meet: each scene of the build table
// with the bridge's objects over it, and the channel test panel.
std::set<std::string> shippedWidgets(engine::Engine& eng) {
    // A set, because widgets kept across loads and names shared between scenes turn up more than
    // once.
    std::set<std::string> names;
    auto collect = [&] {
        for (engine::GameObject* o : engine::world().allObjects())
            if (o->get<engine::Button>() || o->get<engine::Toggle>()) names.insert(o->name);
    };
    // Opened before the first load: the panel survives scene changes, so its widgets are seen
    // along with those of the scenes.
    NativeTestManager::ShowTestNative();
    using namespace modes::scenes;
    // The scenes are named one by one, so a new scene is covered only once it is added here.
    for (const modes::SceneEntry& s : {Boot, StartScreen, Loading, Tutorial, GameScene, Outpost}) {
        engine::world().load(s.index);
        eng.run(2, 0.02f);
        collect();
    }
    return names;
}

TEST(AdvertButtons, EveryWidgetOfTheShippedScenesHasItsLineInTheAdvertList) {
    engine::Engine eng;
    content::registerContent(eng);
    std::set<std::string> classified;
    for (const content::AdvertButton& b : content::advertButtons()) classified.insert(b.widget);
    for (const std::string& name : shippedWidgets(eng))
        EXPECT_TRUE(classified.count(name))
            << "the widget \"" << name << "\" has no line in content/advert_buttons.cpp: say which advert it places";
}

TEST(AdvertButtons, TheShippedListSendsPlayToTheOnPlayPlacementAndAnswersToNothing) {
    engine::Engine eng;
    content::registerContent(eng);
    const auto list = engine::resources().data<ADList>("btnManager");
    ASSERT_TRUE(list);
    for (const char* play : {"KillEmButton", "PlayButton", "TutorialButton", "RestartButton", "StartButton"})
        EXPECT_EQ(list->typesOf(play), std::vector<ADType>{ADType::游戏操作的按钮}) << play;
    for (const char* quiet : {"YesButton", "NoButton", "KX_EnterGameButton"})
        EXPECT_EQ(list->typesOf(quiet), std::vector<ADType>{ADType::不接广告的按钮}) << quiet;
    // In no list at all, which is not the same as the no-advert list: the binding gives such a
    // widget the show-anywhere advert.
    EXPECT_TRUE(list->typesOf("OptionsButton").empty());
    EXPECT_EQ(list->typesOf("KX_VideoButton"), std::vector<ADType>{ADType::激励广告的按钮});
}

}  // namespace
