/*
 * Clones three registered bridge templates by name and checks that each clone keeps the exact name
 * the host uses and becomes its class's singleton.
 */
#include <gtest/gtest.h>

#include "bridge/ad_manager.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/kx_reward_manager.h"
#include "content/content.h"
#include "engine/core/engine.h"

namespace {

TEST(BridgeTemplates, CarryTheNamesTheHostAddressesAndBecomeTheInstances) {
    engine::Engine eng;
    content::registerBridgeContent(eng);
    // Capture starts before the cloning, so each ready line must appear exactly once for the three
    // clones together.
    engine::LogCapture log;
    auto* ad = engine::world().clone("KX_ADManager");
    auto* reward = engine::world().clone("KX_RewardManager");
    auto* screens = engine::world().clone("ADManager");
    ASSERT_TRUE(ad && reward && screens);
    // One frame passes before the singletons and their log lines are examined.
    eng.frame(0.02f);
    EXPECT_EQ(ad->name, "KX_ADManager");
    EXPECT_EQ(reward->name, "KX_RewardManager");
    EXPECT_EQ(KXADManager::_instance(), ad->get<KXADManager>());
    EXPECT_EQ(KXRewardManager::instance(), reward->get<KXRewardManager>());
    EXPECT_EQ(ADManager::instance(), screens->get<ADManager>());
    EXPECT_EQ(log.count("广告管理器已就绪"), 1);
    EXPECT_EQ(log.count("激励管理器已就绪"), 1);
    EXPECT_EQ(log.count("不可删除单例广告类生成完毕"), 1);
}

}  // namespace
