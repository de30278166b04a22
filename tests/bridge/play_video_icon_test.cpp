/*
 * Checks the mark that tells the player a video is on offer, and the reward that follows the
 * video. Static calls and host messages both lead to PlayVideoIcon, which switches the child
 * object held in _chi. The first tests build holders by hand, the last one loads the shipped home
 * scene. A video request goes out to the host, whose report comes back as a message to
 * KX_RewardManager; a frame runs after a post before the result is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge/kx_ad_manager.h"
#include "bridge/kx_reward_manager.h"
#include "bridge/play_video_icon.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/ui/button.h"
#include "modes/scene_table.h"

namespace {

struct VideoIcons : ::testing::Test {
    engine::Engine eng;
    // The child is created before the component, so the reset, or the first frame when reset is
    // false, can find it. The reset also renames the object, so name is no longer its name
    // afterwards.
    PlayVideoIcon& holder(const char* name, bool reset = true) {
        auto& o = engine::world().create(name);
        engine::world().create("Icon", &o.transform());
        auto& h = o.add<PlayVideoIcon>();
        if (reset) h.onReset();
        return h;
    }
};

TEST_F(VideoIcons, EnabledHoldersShowAndHideTheirIconsAndADisabledOneWaitsForTheNextShow) {
    PlayVideoIcon& a = holder("A");
    PlayVideoIcon& b = holder("B");
    EXPECT_EQ(a.gameObject().name, "KX_PlayVideoIconManager");
    eng.frame(0.02f);
    EXPECT_FALSE(a._chi->activeSelf());  // hidden at start
    PlayVideoIcon::ShowVideoIcon(true);
    EXPECT_TRUE(a._chi->activeSelf());
    EXPECT_TRUE(b._chi->activeSelf());
    PlayVideoIcon::ShowVideoIcon(false);
    b.gameObject().setActive(false);
    PlayVideoIcon::ShowVideoIcon(true);
    EXPECT_TRUE(a._chi->activeSelf());
    EXPECT_FALSE(b._chi->activeSelf());
    // Enabling does not catch up on the show that was missed; the icon waits for the next call.
    b.gameObject().setActive(true);
    EXPECT_FALSE(b._chi->activeSelf());
    PlayVideoIcon::ShowVideoIcon(true);
    EXPECT_TRUE(b._chi->activeSelf());
}

TEST_F(VideoIcons, AHolderPlacedWithoutItsResetSaysSoAndUsesItsFirstChild) {
    engine::LogCapture log;
    PlayVideoIcon& h = holder("Bare", false);
    // Has no child, so its _chi stays empty and the show below has to pass over it.
    auto& lonely = engine::world().create("Lonely").add<PlayVideoIcon>();
    eng.frame(0.02f);
    EXPECT_TRUE(log.contains("Bare"));
    EXPECT_TRUE(log.contains("Lonely"));
    ASSERT_TRUE(h._chi);
    PlayVideoIcon::ShowVideoIcon(true);  // the holder without an icon does nothing
    EXPECT_TRUE(h._chi->activeSelf());
    EXPECT_FALSE(lonely._chi);
}

TEST(RewardedVideoRequests, TwoRequestsAndOneReportRunOnlyTheSecondReward) {
    engine::Engine eng;
    auto& host = engine::installHost(std::make_unique<engine::ScriptedHost>());
    host.implement("ShowVideo", 3);
    std::vector<int> granted;
    KXADManager::ShowVideo([&] { granted.push_back(1); });
    // Both requests reach the host, but the later reward replaces the waiting one, so the single
    // report grants 2.
    KXADManager::ShowVideo([&] { granted.push_back(2); });
    ASSERT_EQ(host.count("ShowVideo"), 2);
    host.post("KX_RewardManager", "RewardCallBack");
    eng.frame(0.02f);
    EXPECT_EQ(granted, std::vector<int>{2});
}

}  // namespace

namespace {

// The home screen of the first scene as it ships: the mark on its video button
// is the host's to show, by a message to "KX_PlayVideoIconManager".
TEST(ShippedVideoMark, TheHostShowsAndHidesTheMarkOnTheHomeScreensVideoButton) {
    engine::Engine eng;
    content::registerContent(eng);
    auto& host = engine::installHost(std::make_unique<engine::ScriptedHost>());
    host.implementAll();
    ASSERT_TRUE(engine::world().load(modes::scenes::Boot.index));
    eng.run(3, 0.02f);
    engine::GameObject* button = engine::world().find("KX_VideoButton");
    ASSERT_NE(button, nullptr);
    auto* holder = button->getInChildren<PlayVideoIcon>(true);
    ASSERT_NE(holder, nullptr);
    engine::GameObject& mark = *holder->_chi;
    EXPECT_FALSE(mark.activeSelf()) << "hidden until the host has a video to offer";

    struct Step {
        std::optional<std::string> value;
        bool shown;
    } steps[] = {{"1", true}, {"0", false}, {"1", true}, {"yes", true}, {std::nullopt, true}, {"0", false}};
    // A value other than 1 or 0, or none at all, leaves the mark shown and is logged. The closing
    // 0 checks that hiding still works after such messages.
    for (const Step& s : steps) {
        // A new capture per step, so that a line logged for one value is not counted for the next.
        engine::LogCapture log;
        host.post("KX_PlayVideoIconManager", "ShowVideoIcon", s.value);
        eng.frame(0.02f);
        EXPECT_EQ(mark.activeSelf(), s.shown) << s.value.value_or("(no value)");
        // An empty optional compares unequal to both strings, so the step without a value counts
        // as not understood.
        const bool understood = s.value == "1" || s.value == "0";
        EXPECT_EQ(log.contains("ShowVideoIcon: the host sent"), !understood) << s.value.value_or("(no value)");
    }

    // The mark's button asks for the video through the reward manager, which answers the host's report.
    host.clearCalls();
    button->get<engine::Button>()->click();
    ASSERT_EQ(host.count("ShowVideo"), 1);
    // The arguments name the object and method the host reports to, so the reward manager must
    // exist once the request is out.
    EXPECT_EQ(host.calls().back().args, (std::vector<std::string>{"KX_RewardManager", "RewardCallBack", ""}));
    ASSERT_NE(KXRewardManager::instance(), nullptr);
}

}  // namespace
