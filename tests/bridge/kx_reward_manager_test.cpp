/*
 * Follows a rewarded video from the request to the reward. KXADManager::ShowVideo stores the
 * reward action, creates the receiver object if there is none, and passes the host that object's
 * name and the method to report to. The host's report comes back as a posted message, handled in a
 * later frame, and runs the stored action. Only one action is stored at a time, so the tests look
 * closely at when it is replaced, kept or cleared.
 */
#include <gtest/gtest.h>

#include "bridge/kx_ad_manager.h"
#include "bridge/kx_reward_manager.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"

namespace {

using engine::LogCapture;
using engine::ScriptedHost;
using Strings = std::vector<std::string>;

struct RewardedVideo : ::testing::Test {
    engine::Engine eng;
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());

    // The host plays the video and, later, reports to the object it was given.
    void hostPlaysVideos() {
        // The host method takes three arguments: object name, method name and value.
        host.implement("ShowVideo", 3);
    }
    // Reports to the object and method named in the latest recorded call, so a video must have
    // been requested first. The frame afterwards is what delivers the posted messages.
    void hostReports(int times = 1) {
        for (int i = 0; i < times; ++i) host.post(host.calls().back().args[0], host.calls().back().args[1]);
        eng.frame(0.02f);
    }
};

TEST_F(RewardedVideo, TheFirstRequestCreatesTheReceiverAndTheHostsReportRunsTheRewardOnce) {
    hostPlaysVideos();
    int rewards = 0;
    LogCapture log;
    KXADManager::ShowVideo([&] { ++rewards; });
    EXPECT_EQ(log.count("激励管理器已就绪"), 1);
    KXRewardManager* receiver = KXRewardManager::instance();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->gameObject().name, "KX_RewardManager");
    EXPECT_EQ(host.calls().back(), (ScriptedHost::Call{"ShowVideo", {"KX_RewardManager", "RewardCallBack", ""}, true}));
    // Asking for the video must not pay out; only the host's report does.
    EXPECT_EQ(rewards, 0);
    // Two reports arrive for one request. The first uses up the stored action, so the second finds
    // nothing to run.
    hostReports(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(KXRewardManager::rewardAction());
}

TEST_F(RewardedVideo, ASecondRequestBeforeTheReportKeepsOnlyTheSecondReward) {
    hostPlaysVideos();
    Strings ran;
    KXADManager::ShowVideo([&] { ran.push_back("first"); });
    KXADManager::ShowVideo([&] { ran.push_back("second"); });
    // The second request reuses the receiver and overwrites the stored action, so "first" is never
    // run.
    EXPECT_EQ(engine::world().findAll<KXRewardManager>().size(), 1u);
    hostReports();
    EXPECT_EQ(ran, Strings{"second"});
}

TEST_F(RewardedVideo, WithoutTheHostTheRequestLogsAndTheRewardStaysStored) {
    LogCapture log;
    KXADManager::ShowVideo([] {});
    EXPECT_EQ(log.count("接口：ShowVideo(String GameObjectName,String Method,String CallbackValue)没有实现"), 1);
    // With no method to play the video, no report will come, and the action is neither run nor
    // dropped.
    EXPECT_TRUE(KXRewardManager::rewardAction());
}

TEST_F(RewardedVideo, ARewardThatAsksForTheNextVideoKeepsThatRequest) {
    hostPlaysVideos();
    int rewards = 0;
    // This reward stores a new one while it is running. The old action therefore has to leave the
    // store before it runs; clearing the store afterwards would wipe out the new request. The
    // count goes to 1 with the first report and to 11 with the second.
    std::function<void()> again = [&] {
        ++rewards;
        KXADManager::ShowVideo([&] { rewards += 10; });
    };
    KXADManager::ShowVideo(again);
    hostReports();
    EXPECT_EQ(rewards, 1);
    hostReports();
    EXPECT_EQ(rewards, 11);
}

TEST_F(RewardedVideo, TheReceiverSurvivesSceneLoadsAndACopyInALaterSceneDestroysItself) {
    content::addScene(engine::world(), modes::scenes::GameScene, [](engine::World& w, engine::Scene&) {
        // The copy carries the very name the host reports to, so two living receivers would make
        // the address ambiguous.
        auto& copy = w.create("KX_RewardManager");
        copy.add<KXRewardManager>();
    });
    hostPlaysVideos();
    int rewards = 0;
    KXADManager::ShowVideo([&] { ++rewards; });
    KXRewardManager* receiver = KXRewardManager::instance();
    engine::world().load(modes::scenes::GameScene.index);
    eng.run(2, 0.02f);
    EXPECT_EQ(KXRewardManager::instance(), receiver);
    // The copy must be gone and the first receiver still present, with its stored reward untouched
    // by the load.
    EXPECT_EQ(engine::world().findAll<KXRewardManager>().size(), 1u);
    hostReports();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideo, MalformedReportsAreDroppedWithoutRunningTheReward) {
    hostPlaysVideos();
    int rewards = 0;
    KXADManager::ShowVideo([&] { ++rewards; });
    LogCapture log;
    // Four reports that must be dropped with one log line each: a value one byte over the limit, a
    // value that is not valid UTF-8, an unknown method and an unknown object.
    host.post("KX_RewardManager", "RewardCallBack", std::string(engine::HostService::kMaxValueBytes + 1, 'x'));
    host.post("KX_RewardManager", "RewardCallBack", std::string("\xff"));
    host.post("KX_RewardManager", "NoSuchMethod");
    host.post("KX_NoSuchObject", "RewardCallBack");
    eng.frame(0.02f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(log.lines().size(), 4u);
    // A well-formed report still gets through afterwards, whatever its value.
    host.post("KX_RewardManager", "RewardCallBack", "anything");
    eng.frame(0.02f);
    // The dropped reports must not have used up the reward.
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideo, AReportFromAnEarlierEngineNeverRunsHere) {
    {
        // The inner block destroys this engine before the checks. Its stored action and its
        // receiver have to go with it, although both are reached through static calls.
        engine::Engine other;
        KXADManager::ShowVideo([] { FAIL() << "a reward of another engine ran"; });
    }
    EXPECT_FALSE(KXRewardManager::rewardAction());
    EXPECT_EQ(KXRewardManager::instance(), nullptr);
}

TEST_F(RewardedVideo, TheAuthoringResetNamesTheReceiverForTheHostAndPutsItAtTheOrigin) {
    auto& o = engine::world().create("Anything");
    // Position, rotation and scale all start away from their defaults, so a reset that skipped one
    // would show.
    o.transform().setPosition({3, -4, 5});
    o.transform().setEulerAngles({10, 20, 30});
    o.transform().localScale = {2, 2, 2};
    auto& receiver = o.add<KXRewardManager>();
    receiver.onReset();
    EXPECT_EQ(o.name, "KX_RewardManager");
    EXPECT_EQ(o.transform().position(), engine::Vec3(0, 0, 0));
    // The rotation is compared within a small tolerance, while position and scale have to match
    // exactly.
    EXPECT_LT(engine::distance(o.transform().eulerAngles(), engine::Vec3(0, 0, 0)), 1e-3f);
    EXPECT_EQ(o.transform().localScale, engine::Vec3::one());
}

}  // namespace
