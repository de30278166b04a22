/*
 * Drives the KXADManager calls against a scripted host and checks both ends: which host methods
 * were attempted with which string arguments, and which lines were logged when an attempt failed.
 * Most tests share a fixture that pairs an engine with a recording host, and a table of operations
 * is run once against a host that has the methods and again against hosts that fail. The click
 * counter tests follow a count kept in the engine's prefs, in one case across several engines
 * opened on the same file. A LogCapture has to exist before the call whose lines it is to collect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

#include "bridge/kx_ad_manager.h"
#include "bridge/native_bridge.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"

namespace {

using engine::LogCapture;
using engine::ScriptedHost;
using Strings = std::vector<std::string>;

// Members are built in the order declared, so the engine is there before the host is installed.
// The reference names the host installed here; a test that installs another works through the new
// one's reference instead.
struct AdvertHost : ::testing::Test {
    engine::Engine eng;
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());
};

// What follows the method name in a failure line. The choice goes by how many arguments were
// passed, from none to three, not by what they contain.
const std::string kNoArgs = "()没有实现";
const std::string kOne = "(String GameObjectName)没有实现";
const std::string kTwo = "(String GameObjectName,String Method)没有实现";
const std::string kThree = "(String GameObjectName,String Method,String CallbackValue)没有实现";

// The method is the name the host sees, which can differ from the operation: ShowTestTable arrives
// as ShowTestChaPing and ShowVideoAD as ShowVideo.
struct Row {
    const char* operation;
    std::function<void()> run;
    std::string method;
    Strings args;
    std::string failureSuffix;
};

// Rows hold operations that make exactly one host call. ShowOV makes two, so it has tests of its
// own.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"ShowAD(name)", [] { KXADManager::ShowAD("Custom"); }, "Custom", {}, kNoArgs},
        {"ShowAD(name, object)", [] { KXADManager::ShowAD("Custom", "Obj"); }, "Custom", {"Obj"}, kOne},
        {"ShowAD(name, object, method)", [] { KXADManager::ShowAD("Custom", "Obj", "M"); }, "Custom", {"Obj", "M"}, kTwo},
        {"ShowAD(name, object, method, value)", [] { KXADManager::ShowAD("Custom", "Obj", "M", ""); }, "Custom",
         {"Obj", "M", ""}, kThree},
        {"ShowADOnPlay", KXADManager::ShowADOnPlay, "ShowADOnPlay", {}, kNoArgs},
        {"ShowADOnAnyWhere", KXADManager::ShowADOnAnyWhere, "ShowADOnAnyWhere", {}, kNoArgs},
        {"ShowADOnStart", KXADManager::ShowADOnStart, "ShowADOnStart", {}, kNoArgs},
        {"ShowADOnSetting", KXADManager::ShowADOnSetting, "ShowADOnSetting", {}, kNoArgs},
        {"ShowADOnFinish", KXADManager::ShowADOnFinish, "ShowADOnFinish", {}, kNoArgs},
        {"ShowADOnPause", KXADManager::ShowADOnPause, "ShowADOnPause", {}, kNoArgs},
        {"ShowADOnBack", KXADManager::ShowADOnBack, "ShowADOnBack", {}, kNoArgs},
        {"QuiloExit", KXADManager::QuiloExit, "QuiloExit", {}, kNoArgs},
        {"ShowOPPO", KXADManager::ShowOPPO, "ShowOPPO", {}, kNoArgs},
        {"ShowVIVO", KXADManager::ShowVIVO, "ShowVIVO", {}, kNoArgs},
        {"Show233", KXADManager::Show233, "Show233", {}, kNoArgs},
        {"ShowSanXing", KXADManager::ShowSanXing, "ShowSanXing", {}, kNoArgs},
        {"ShowTestNative", KXADManager::ShowTestNative, "ShowTestNative", {}, kNoArgs},
        {"ShowTestTable", KXADManager::ShowTestTable, "ShowTestChaPing", {}, kNoArgs},
        {"ShowVideoAD", [] { KXADManager::ShowVideoAD("KX_RewardManager", "RewardCallBack", "7"); }, "ShowVideo",
         {"KX_RewardManager", "RewardCallBack", "7"}, kThree},
    };
    return table;
}

TEST_F(AdvertHost, EveryOperationCallsItsHostMethodWithItsArguments) {
    host.implementAll();
    for (const Row& r : rows()) {
        host.clearCalls();
        LogCapture log;
        r.run();
        ASSERT_EQ(host.calls().size(), 1u) << r.operation;
        EXPECT_EQ(host.calls()[0], (ScriptedHost::Call{r.method, r.args, true})) << r.operation;
        EXPECT_TRUE(log.lines().empty()) << r.operation << " logged on success";
    }
}

TEST_F(AdvertHost, EveryOperationWritesItsFailureLineAndReturnsWhenTheHostLacksTheMethod) {
    // Both a host that lacks everything and one that throws on the method.
    for (bool hostThrows : {false, true}) {
        for (const Row& r : rows()) {
            host.clearCalls();
            // In the first pass the host implements nothing; in the second the method exists but
            // is set to fail. The expected line is the same for both.
            if (hostThrows) host.implement(r.method).fail(r.method);
            LogCapture log;
            r.run();
            // An attempt is recorded even when it fails, so a count of one also shows that the
            // failed call is not tried again.
            EXPECT_EQ(host.calls().size(), 1u) << r.operation;
            EXPECT_EQ(log.lines(), Strings{"接口：" + r.method + r.failureSuffix}) << r.operation;
        }
    }
}

TEST_F(AdvertHost, WithNoHostAtAllThePlacementsStillLogAndReturn) {
    // ShowOV must still log two lines here, in the order of its two calls: a missing host ends
    // neither the first attempt nor the whole operation.
    engine::HostService::get().setHost(nullptr);
    LogCapture log;
    KXADManager::ShowADOnPlay();
    KXADManager::ShowOV();
    EXPECT_EQ(log.lines(), (Strings{"接口：ShowADOnPlay()没有实现", "接口：ShowOPPO()没有实现", "接口：ShowVIVO()没有实现"}));
}

TEST_F(AdvertHost, ShowOVCallsOppoThenVivoAndEachFailsOnItsOwn) {
    struct Case {
        const char* implemented;
        Strings shown;
        Strings logged;
    };
    const Case cases[] = {
        {"both", {"ShowOPPO", "ShowVIVO"}, {}},
        {"ShowVIVO", {"ShowVIVO"}, {"接口：ShowOPPO()没有实现"}},
        {"ShowOPPO", {"ShowOPPO"}, {"接口：ShowVIVO()没有实现"}},
        {"none", {}, {"接口：ShowOPPO()没有实现", "接口：ShowVIVO()没有实现"}},
    };
    for (const Case& c : cases) {
        // A new host for each case keeps methods implemented for an earlier case from answering in
        // a later one.
        auto& h = engine::installHost(std::make_unique<ScriptedHost>());
        std::string which = c.implemented;
        if (which == "both" || which == "ShowOPPO") h.implement("ShowOPPO", 0);
        if (which == "both" || which == "ShowVIVO") h.implement("ShowVIVO", 0);
        LogCapture log;
        KXADManager::ShowOV();
        // methods() lists the attempts and shown() those that succeeded. With only ShowVIVO
        // implemented, both names are attempted, one is shown and ShowOPPO leaves its log line.
        EXPECT_EQ(h.methods(), (Strings{"ShowOPPO", "ShowVIVO"})) << which;
        EXPECT_EQ(h.shown(), c.shown) << which;
        EXPECT_EQ(log.lines(), c.logged) << which;
    }
}

// With clickNum 2 the stored count goes 1, 2, then the third call shows both adverts and puts it
// back to 0; two more calls leave it at 2. With clickNum 1 every second call shows, so four calls
// end at 0.
TEST_F(AdvertHost, ClickCounterShowsBothAdvertsOnEveryClickNumPlusOnethCall) {
    host.implementAll();
    struct Case {
        int32_t clickNum;
        std::vector<bool> showsOnCall;  // calls 1..n
        int32_t keyAfter;
    };
    const Case cases[] = {
        {2, {false, false, true, false, false}, 2},
        {0, {true, true, true}, 0},
        {1, {false, true, false, true}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one key, so the 2 left by the first would otherwise start off the next.
        engine::prefs().deleteAll();
        for (size_t i = 0; i < c.showsOnCall.size(); ++i) {
            host.clearCalls();
            KXADManager::ShowOV("OVKey", c.clickNum);
            Strings expected = c.showsOnCall[i] ? Strings{"ShowOPPO", "ShowVIVO"} : Strings{};
            EXPECT_EQ(host.methods(), expected) << "clickNum " << c.clickNum << ", call " << i + 1;
            if (c.showsOnCall[i]) {
                // The default of -1 tells a stored 0 from a key that was never written.
                EXPECT_EQ(engine::prefs().getInt("OVKey", -1), 0);
            }
        }
        EXPECT_EQ(engine::prefs().getInt("OVKey", -1), c.keyAfter) << "clickNum " << c.clickNum;
    }
}

TEST_F(AdvertHost, ClickCountersOfDifferentKeysAreIndependent) {
    host.implementAll();
    KXADManager::ShowOV("A", 1);
    KXADManager::ShowOV("B", 1);
    EXPECT_TRUE(host.calls().empty());
    KXADManager::ShowOV("A", 1);
    EXPECT_EQ(host.methods(), (Strings{"ShowOPPO", "ShowVIVO"}));
    EXPECT_EQ(engine::prefs().getInt("A"), 0);
    EXPECT_EQ(engine::prefs().getInt("B"), 1);
}

// The host implements nothing and a clickNum of 0 is reached on the first call. The count returns
// to 0 whether or not an advert was shown, so a failed showing uses up its turn.
TEST_F(AdvertHost, ClickCounterWithFailingChannelsStillResets) {
    LogCapture log;
    KXADManager::ShowOV("K", 0);
    EXPECT_EQ(engine::prefs().getInt("K", -1), 0);
    EXPECT_EQ(log.count("接口：ShowOPPO()没有实现"), 1);
    EXPECT_EQ(log.count("接口：ShowVIVO()没有实现"), 1);
}

// The count already equals the largest int32_t, so one more step would overflow. It must stay
// where it is, and no host call is attempted.
TEST_F(AdvertHost, ClickCounterThatNeverReachesItsThresholdDoesNotWrap) {
    engine::prefs().setInt("K", std::numeric_limits<int32_t>::max());
    KXADManager::ShowOV("K", std::numeric_limits<int32_t>::max());
    EXPECT_EQ(engine::prefs().getInt("K"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(host.calls().empty());
}

// Each pass opens the same prefs file with a new engine, which is destroyed at the end of the
// pass. The count must therefore reach the file: passes 0 and 1 only count, and pass 2 makes the
// two host calls.
TEST(ClickCounter, SurvivesARestart) {
    // The process id keeps test runs going on at the same time out of each other's file.
    auto dir = std::filesystem::temp_directory_path() / ("holdout-ov-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "prefs.db").string();
    std::filesystem::remove(path);
    for (int run = 0; run < 3; ++run) {
        engine::Engine::Options o;
        o.prefs = engine::FilePrefs::open(path);
        engine::Engine eng(std::move(o));
        auto& host = engine::installHost(std::make_unique<ScriptedHost>());
        host.implementAll();
        KXADManager::ShowOV("Restarts", 2);
        EXPECT_EQ(host.calls().size(), run == 2 ? 2u : 0u) << "run " << run;
    }
    std::filesystem::remove_all(dir);
}

// No host is installed by this test, and Call must return false under every policy; the policy
// decides only the line logged.
TEST(NativeBridge, FailureLinesOfEveryPolicy) {
    engine::Engine eng;
    struct Case {
        bridge::BridgeFailurePolicy policy;
        std::string line;
    };
    const Case cases[] = {
        {bridge::BridgeFailurePolicy::Silent, ""},
        {bridge::BridgeFailurePolicy::NoArguments, "接口：Policy()没有实现"},
        {bridge::BridgeFailurePolicy::ObjectName, "接口：Policy(String GameObjectName)没有实现"},
        {bridge::BridgeFailurePolicy::ObjectMethod, "接口：Policy(String GameObjectName,String Method)没有实现"},
        {bridge::BridgeFailurePolicy::ObjectMethodValue,
         "接口：Policy(String GameObjectName,String Method,String CallbackValue)没有实现"},
        {bridge::BridgeFailurePolicy::Unimplemented, "接口：Policy没有实现。"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(bridge::NativeBridge::Call(c.policy, "Policy"));
        // A case without a line expects an empty list, as a list holding one blank line would not
        // match silence.
        EXPECT_EQ(log.lines(), c.line.empty() ? Strings{} : Strings{c.line});
    }
    EXPECT_EQ(bridge::NativeBridge::PolicyForArity(0), bridge::BridgeFailurePolicy::NoArguments);
    EXPECT_EQ(bridge::NativeBridge::PolicyForArity(3), bridge::BridgeFailurePolicy::ObjectMethodValue);
}

}  // namespace
