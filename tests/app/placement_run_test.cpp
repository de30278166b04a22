#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bot.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "modes/damage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The whole way a player takes, as the runner plays it with its logging
// host: the boot, the channel home screen over the title, into Arcade, a
// death and the restart. Every advert placement shows as a host line, in order.
TEST(PlacementRun, TheLoggingHostShowsEveryPlacementFromTheBootToARestart) {
    engine::Engine eng;
    content::registerContent(eng);
    std::vector<std::string> lines;
    engine::installHost(std::make_unique<engine::LoggingHost>([&](std::string_view l) { lines.emplace_back(l); }));
    ASSERT_TRUE(eng.world().load(modes::scenes::Boot.index));
    holdout::Bot bot;
    auto frame = [&] {
        bot.continueWaitingScreen();
        bot.steer();
        eng.frame(kFrame);
    };
    for (int i = 0; i < 60 * 30 && eng.world().activeScene().name() != "GameScene"; ++i) frame();
    ASSERT_EQ(eng.world().activeScene().name(), "GameScene");
    for (int i = 0; i < 60; ++i) frame();
    auto* player = eng.world().findFirst<Arcade::Damage>();
    ASSERT_NE(player, nullptr);
    player->CurrentHealth = 0;
    for (int i = 0; i < 60 * 20 && bot.restarts() == 0; ++i) frame();
    ASSERT_EQ(bot.restarts(), 1);

    std::vector<std::string> placements;
    for (const std::string& l : lines)
        if (l.rfind("host: Set", 0) != 0) placements.push_back(l);
    const std::vector<std::string> expected{
        "host: ShowADOnPlay()",  // the home screen's start
        "host: ShowOPPO()",      // "进入游戏" over the channel adverts
        "host: ShowVIVO()",
        "host: ShowADOnPlay()",  // the title's play panel
        "host: ShowStartGame()", "host: ShowADOnPlay()",  // Arcade
        "host: ShowADOnFinish()", "host: ShowDie()",      // the restart button appears after the death
        "host: ShowYS()",        "host: ShowADOnPlay()",  // restart
    };
    EXPECT_EQ(placements, expected);
    // The service elements registered with the host on the home screen.
    for (const char* reg : {"host: SetPolicy(", "host: SetMoreGame(", "host: SetEmail("})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(reg, 0) == 0; }))
            << reg;
}

}  // namespace
