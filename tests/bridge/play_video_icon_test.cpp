/*
 * Covers the video icons and the reward that follows a video. PlayVideoIcon::ShowVideoIcon is a
 * static broadcast that reaches the holders enabled at that moment, and a first frame has to pass
 * before it, since that is when holders hide or find their icon. The last test sends requests
 * through KXADManager to a scripted host and posts the report back by object name.
 */
#include <gtest/gtest.h>

#include "bridge/kx_ad_manager.h"
#include "bridge/kx_reward_manager.h"
#include "bridge/play_video_icon.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"

namespace {

struct VideoIcons : ::testing::Test {
    engine::Engine eng;
    // The icon child is made before the component so that onReset can find it. onReset also
    // renames the object, so the given name survives only when reset is false.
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
    // The broadcast is not remembered: b missed the show while inactive, and enabling it does not
    // make up for that.
    b.gameObject().setActive(true);
    EXPECT_FALSE(b._chi->activeSelf());
    PlayVideoIcon::ShowVideoIcon(true);
    EXPECT_TRUE(b._chi->activeSelf());
}

TEST_F(VideoIcons, AHolderPlacedWithoutItsResetSaysSoAndUsesItsFirstChild) {
    engine::LogCapture log;
    PlayVideoIcon& h = holder("Bare", false);
    // This holder has no child at all, so its _chi stays empty and the broadcast has to pass over
    // it.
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
    // Both requests reach the host, but only one reward is kept pending. The second replaces the
    // first, so the single report grants {2}.
    KXADManager::ShowVideo([&] { granted.push_back(2); });
    ASSERT_EQ(host.count("ShowVideo"), 2);
    host.post("KX_RewardManager", "RewardCallBack");
    eng.frame(0.02f);
    EXPECT_EQ(granted, std::vector<int>{2});
}

}  // namespace
