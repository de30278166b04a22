// The three play scenes as the game ships them, played through their own
// input: what a player sees when the pause menu opens and what the menu's
// buttons reach.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "modes/damage.h"
#include "modes/play_menu.h"

namespace {

constexpr float kFrame = 0.02f;

struct ShippedScene {
    int index;
    const char* name;
};

/// The names of every object the player can see under `root`, itself included.
void collectShown(const engine::GameObject& root, std::multiset<std::string>& out) {
    if (!root.activeInHierarchy()) return;
    out.insert(root.name);
    for (engine::Transform* c : root.transform().children()) collectShown(c->gameObject(), out);
}

std::set<std::string> shownUnder(const engine::GameObject& root) {
    std::multiset<std::string> all;
    collectShown(root, all);
    return {all.begin(), all.end()};
}

class ShippedPlayScene : public ::testing::TestWithParam<ShippedScene> {
protected:
    void SetUp() override {
        savedDeaths_ = Arcade::Damage::timesDied;
        Arcade::Damage::timesDied = 0;
        content::registerContent(eng);
        ASSERT_TRUE(engine::world().load(GetParam().index));
        eng.run(3, kFrame);
        engine::Input::script().tap("key:Space");  // past the help overlay where there is one
        eng.run(2, kFrame);
    }
    void TearDown() override { Arcade::Damage::timesDied = savedDeaths_; }

    /// The manager whose menu the Cancel button opened.
    modes::PlayMenu* pausedMenu() const {
        for (auto* m : engine::world().findAll<modes::PlayMenu>())
            if (m->isPause) return m;
        return nullptr;
    }
    void cancel() {
        engine::Input::script().tap("touch.button:Cancel");
        eng.frame(kFrame);
    }

    engine::Engine eng;

private:
    int savedDeaths_ = 0;
};

TEST_P(ShippedPlayScene, AFreshlyOpenedMenuShowsOnlyItsButtonsAndTheOptionsListOnlyItsOwn) {
    cancel();
    modes::PlayMenu* m = pausedMenu();
    ASSERT_NE(m, nullptr) << GetParam().name;
    ASSERT_TRUE(m->Menu);
    const std::set<std::string> menuOnly{"Menu",     "ResumeButton", "RestartButton", "OptionsButton",
                                         "QuitButton", "BackButton",  "Text"};
    EXPECT_EQ(shownUnder(*m->Menu), menuOnly) << GetParam().name;

    m->Options();
    std::set<std::string> withOptions = menuOnly;
    withOptions.insert({"OptionsMenus", "GraphicsButton", "AudioButton", "MouseButton", "ClearScoreButton"});
    EXPECT_EQ(shownUnder(*m->Menu), withOptions) << GetParam().name;

    // Closing and opening again brings back the same plain menu.
    m->Options();
    cancel();
    cancel();
    ASSERT_EQ(pausedMenu(), m);
    EXPECT_EQ(shownUnder(*m->Menu), menuOnly) << GetParam().name;
}

TEST_P(ShippedPlayScene, WhatEndsAFreezeBehindTheOpenMenuLeavesTheGameStopped) {
    cancel();
    ASSERT_NE(pausedMenu(), nullptr);
    engine::Input::script().tap("touch.key:E");  // the tutorial's continue
    engine::Input::script().tap("key:E");
    eng.run(5, kFrame);
    EXPECT_EQ(engine::time().timeScale, 0) << GetParam().name;
    cancel();
    EXPECT_EQ(pausedMenu(), nullptr);
    EXPECT_EQ(engine::time().timeScale, 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(EveryPlayScene, ShippedPlayScene,
                         ::testing::Values(ShippedScene{3, "Tutorial"}, ShippedScene{4, "GameScene"},
                                           ShippedScene{5, "Outpost"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
