// The JNI host against a real JVM running the small host class beside this
// file. One JVM per process: it is started on first use and left running.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>

#include "bridge/ad_manager.h"
#include "bridge/click_ad.h"
#include "bridge/email_manager.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/native_bridge.h"
#include "bridge/policy_manager.h"
#include "engine/host/jni_host.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/host_jni/test_jvm.h"

namespace {

using engine::Engine;
using engine::JniHost;

// Whatever the JVM prints (-Xcheck:jni warnings among it), so a test can
// require it to stay quiet.
std::mutex gJvmOutputMutex;
std::string gJvmOutput;

jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard lock(gJvmOutputMutex);
    gJvmOutput += buf;
    return n;
}

std::string jvmOutput() {
    std::lock_guard lock(gJvmOutputMutex);
    return gJvmOutput;
}

JavaVM* jvm() {
    static JavaVM* vm = holdout_test::startJvm({
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
    });
    return vm;
}

JNIEnv* env() {
    void* e = nullptr;
    jvm()->GetEnv(&e, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(e);
}

// A fresh host object of the class beside this file; TestHost's natives registered.
jobject newHost(const char* className = "TestHost") {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    if (!cls) return nullptr;
    if (std::string_view(className) == "TestHost") {
        EXPECT_TRUE(JniHost::registerNatives(e, cls));
    }
    jobject obj = e->AllocObject(cls);
    jmethodID ctor = e->GetMethodID(cls, "<init>", "()V");
    e->CallNonvirtualVoidMethod(obj, cls, ctor);
    EXPECT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(cls);
    return obj;
}

std::string lastCall(jobject host) {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(host);
    jmethodID m = e->GetMethodID(cls, "lastCall", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(e->CallObjectMethod(host, m));
    EXPECT_FALSE(e->ExceptionCheck());
    std::string out = JniHost::fromJava(e, s);
    e->DeleteLocalRef(s);
    e->DeleteLocalRef(cls);
    return out;
}

int callCount(jobject host) {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(host);
    int n = e->GetIntField(host, e->GetFieldID(cls, "count", "I"));
    e->DeleteLocalRef(cls);
    return n;
}

// Records every value it is sent.
struct Listener : engine::Behaviour {
    std::string answers = "Said";
    std::vector<std::optional<std::string>> received;
    bool onMessage(std::string_view method, const std::string* value) override {
        if (method != answers) return false;
        received.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
        return true;
    }
};

struct JniHostTest : ::testing::Test {
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr);
        {
            std::lock_guard lock(gJvmOutputMutex);
            gJvmOutput.clear();
        }
        activity = newHost();
        ASSERT_NE(activity, nullptr);
        host = &engine::installHost(std::make_unique<JniHost>(jvm(), activity));
    }
    void TearDown() override {
        engine::HostService::get().setHost(nullptr);
        if (activity) env()->DeleteLocalRef(activity);
        // The start of it is enough to tell what went wrong.
        EXPECT_EQ(jvmOutput().substr(0, 600), "") << "the JVM complained";
    }
    Engine eng;
    jobject activity = nullptr;
    JniHost* host = nullptr;
};

TEST_F(JniHostTest, CallsReachTheActivityByNameWithZeroToThreeStrings) {
    struct Case {
        const char* method;
        std::vector<std::string_view> args;
        bool ok;
        const char* seen;  // the activity's record of the call, when it happened
    };
    const Case cases[] = {
        {"ShowOPPO", {}, true, "ShowOPPO()"},
        {"OpenUrl", {"https://example.com/?a=1"}, true, "OpenUrl(https://example.com/?a=1)"},
        {"SetPair", {"x", "y"}, true, "SetPair(x|y)"},
        {"Three", {"1", "2", "3"}, true, "Three(1|2|3)"},
        {"Missing", {}, false, nullptr},
        {"OpenUrl", {}, false, nullptr},          // wrong argument count
        {"ShowOPPO", {"extra"}, false, nullptr},  // wrong argument count
        {"NotVoid", {}, false, nullptr},          // not a host method's shape
        {"Show OPPO", {}, false, nullptr},        // no Java name at all
        {"Throw", {"because"}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        int before = callCount(activity);
        std::vector<std::string> args(c.args.begin(), c.args.end());
        EXPECT_EQ(engine::HostService::get().call(c.method, args), c.ok);
        EXPECT_EQ(callCount(activity), before + (c.seen ? 1 : 0));
        if (c.seen) {
            EXPECT_EQ(lastCall(activity), c.seen);
        }
        EXPECT_FALSE(env()->ExceptionCheck()) << "exception left pending";
    }
    EXPECT_EQ(host->exceptionsCleared(), 1);
    // Still usable after all those failures, and a missing method asked twice stays missing.
    EXPECT_FALSE(engine::callHost("Missing"));
    EXPECT_TRUE(engine::callHost("ShowOPPO"));
}

TEST_F(JniHostTest, AMissingHostMethodLogsTheBridgesLineAndTheGameGoesOn) {
    engine::LogCapture log;
    EXPECT_FALSE(bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::ObjectMethod, "ShowInsert", {"a", "b"}));
    EXPECT_TRUE(log.contains("接口：ShowInsert(String GameObjectName,String Method)没有实现"));
    eng.frame(0.02f);
    EXPECT_TRUE(bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::NoArguments, "ShowOPPO"));
}

TEST_F(JniHostTest, TheRewardAnswerFromTheHostsThreadArrivesOnceInTheNextFrame) {
    auto& reward = engine::world().create("KX_RewardManager").add<Listener>();
    reward.answers = "RewardCallBack";
    EXPECT_TRUE(engine::callHost("ShowVideo", {"KX_RewardManager", "RewardCallBack", "coins"}));
    EXPECT_TRUE(reward.received.empty()) << "delivered inside the call";
    eng.frame(0.02f);
    ASSERT_EQ(reward.received.size(), 1u);
    EXPECT_EQ(reward.received[0], std::optional<std::string>("coins"));
    eng.frame(0.02f);
    EXPECT_EQ(reward.received.size(), 1u);
}

TEST_F(JniHostTest, TheGamesRewardedVideoAnsweredFromTheHostsThreadRewardsOnceInTheNextFrame) {
    int rewards = 0;
    KXADManager::ShowVideo([&] { ++rewards; });
    EXPECT_EQ(lastCall(activity), "ShowVideo(KX_RewardManager|RewardCallBack|)");
    EXPECT_EQ(rewards, 0) << "rewarded inside the host call";
    eng.frame(0.02f);
    EXPECT_EQ(rewards, 1);
    eng.run(3, 0.02f);
    EXPECT_EQ(rewards, 1);
}

// One row per host method the game calls, reached through the game's own
// operation; `seen` is how the Java activity recorded the call.
struct WireRow {
    const char* method;
    std::function<void()> run;
    const char* seen;
    bridge::BridgeFailurePolicy policy;  // what a host without the method makes the game log
};

// A service element as the scenes place it, under the name its reset gives it
// (the registration on enable carries the object's name).
template <class T>
engine::GameObject& service(const char* name) {
    auto& o = engine::world().create(name);
    o.add<engine::Button>();
    engine::world().create("Text", &o.transform()).add<engine::Text>();
    o.add<T>().onReset();
    return o;
}

TEST_F(JniHostTest, EveryHostMethodTheGameCallsIsReachedByNameWithItsArguments) {
    using P = bridge::BridgeFailurePolicy;
    auto& events = engine::world().create("EventSystem").add<engine::EventSystem>();
    engine::GameObject& mail = service<EmailManager>("KX_EmailManager");
    engine::GameObject& more = service<MoreGameManager>("KX_MoreGameManager");
    engine::GameObject& policy = service<PolicyManager>("KX_PolicyManager");
    auto& advert = engine::world().create("Advert");
    advert.add<engine::Button>();
    auto& clickAd = advert.add<ClickAD>();
    auto reenable = [](engine::GameObject& o) {
        return [&o] {
            o.setActive(false);
            o.setActive(true);
        };
    };
    auto press = [&](engine::GameObject& o) { return [&events, &o] { events.pointerDown(o); }; };
    auto kx = [](void (*op)()) { return std::function<void()>(op); };
    auto ad = [](void (ADManager::*op)()) { return [op] { (ADManager::Instance().*op)(); }; };
    const WireRow rows[] = {
        {"ShowADOnPlay", kx(KXADManager::ShowADOnPlay), "ShowADOnPlay()", P::NoArguments},
        {"ShowADOnAnyWhere", kx(KXADManager::ShowADOnAnyWhere), "ShowADOnAnyWhere()", P::NoArguments},
        {"ShowADOnStart", kx(KXADManager::ShowADOnStart), "ShowADOnStart()", P::NoArguments},
        {"ShowADOnSetting", kx(KXADManager::ShowADOnSetting), "ShowADOnSetting()", P::NoArguments},
        {"ShowADOnFinish", kx(KXADManager::ShowADOnFinish), "ShowADOnFinish()", P::NoArguments},
        {"ShowADOnPause", kx(KXADManager::ShowADOnPause), "ShowADOnPause()", P::NoArguments},
        {"ShowADOnBack", kx(KXADManager::ShowADOnBack), "ShowADOnBack()", P::NoArguments},
        {"QuiloExit", kx(KXADManager::QuiloExit), "QuiloExit()", P::NoArguments},
        {"ShowOPPO", kx(KXADManager::ShowOPPO), "ShowOPPO()", P::NoArguments},
        {"ShowVIVO", kx(KXADManager::ShowVIVO), "ShowVIVO()", P::NoArguments},
        {"Show233", kx(KXADManager::Show233), "Show233()", P::NoArguments},
        {"ShowSanXing", kx(KXADManager::ShowSanXing), "ShowSanXing()", P::NoArguments},
        {"ShowTestNative", kx(KXADManager::ShowTestNative), "ShowTestNative()", P::NoArguments},
        {"ShowTestChaPing", kx(KXADManager::ShowTestTable), "ShowTestChaPing()", P::NoArguments},
        {"ShowTestTable",
         [&] {
             clickAd._adtype = ADClass::ShowTestTable;
             clickAd.Press();
         },
         "ShowTestTable()", P::Silent},
        {"ShowOV", [] { OV_ClickAD::ShowAD("ShowOV"); }, "ShowOV()", P::Unimplemented},
        {"ShowYS", ad(&ADManager::ShowYS), "ShowYS()", P::Silent},
        {"ShowCtrl", ad(&ADManager::ShowCtrl), "ShowCtrl()", P::Silent},
        {"ShowPause", ad(&ADManager::ShowPause), "ShowPause()", P::Silent},
        {"ShowStartGame", ad(&ADManager::ShowStartGame), "ShowStartGame()", P::Silent},
        {"ShowDie", ad(&ADManager::ShowDie), "ShowDie()", P::Silent},
        {"ShowVictory", ad(&ADManager::ShowVictory), "ShowVictory()", P::Silent},
        {"Exit", ad(&ADManager::Exit), "Exit()", P::Silent},
        {"ShowVideo", [] { KXADManager::ShowVideo([] {}); }, "ShowVideo(KX_RewardManager|RewardCallBack|)",
         P::ObjectMethodValue},
        {"SetEmail", reenable(mail), "SetEmail(KX_EmailManager|setEmail|1234567890)", P::NoArguments},
        {"SetMoreGame", reenable(more), "SetMoreGame(KX_MoreGameManager|setMoreGame|1)", P::ObjectMethodValue},
        {"MoreGame", press(more), "MoreGame()", P::NoArguments},
        {"SetPolicy", reenable(policy), "SetPolicy(KX_PolicyManager|setPolicy|1)", P::ObjectMethodValue},
        {"Policy", press(policy), "Policy()", P::NoArguments},
    };
    for (const WireRow& r : rows) {
        SCOPED_TRACE(r.method);
        engine::LogCapture log;
        const int before = callCount(activity);
        r.run();
        EXPECT_EQ(callCount(activity), before + 1);
        EXPECT_EQ(lastCall(activity), r.seen);
        EXPECT_FALSE(log.contains("没有实现"));
    }
    // The host's answer to the mail registration came back over JNI too.
    eng.frame(0.02f);
    EXPECT_EQ(mail.getInChildren<engine::Text>()->text, "客服邮箱：support" + std::string(EmailManager::kMailDomain));

    // A channel whose activity has none of them: each call logs its line, and the game goes on.
    jobject bare = newHost("BareHost");
    ASSERT_NE(bare, nullptr);
    jclass bareClass = env()->GetObjectClass(bare);
    EXPECT_FALSE(JniHost::registerNatives(env(), bareClass)) << "a class without sendMessage cannot answer";
    env()->DeleteLocalRef(bareClass);
    engine::installHost(std::make_unique<JniHost>(jvm(), bare));
    for (const WireRow& r : rows) {
        SCOPED_TRACE(r.method);
        engine::LogCapture log;
        r.run();
        const std::string line = bridge::NativeBridge::FailureLine(r.policy, r.method);
        if (line.empty()) EXPECT_FALSE(log.contains("没有实现"));
        else EXPECT_EQ(log.count(line), 1);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    eng.frame(0.02f);
    EXPECT_TRUE(mail.activeSelf() && more.activeSelf() && policy.activeSelf());
    env()->DeleteLocalRef(bare);
}

TEST_F(JniHostTest, StringsCrossAsUtf8BothWays) {
    auto& echo = engine::world().create("Echo").add<Listener>();
    using namespace std::string_literals;
    const std::string texts[] = {
        "",
        "plain",
        "奖励已发放",
        "emoji \xF0\x9F\x98\x80 and \xF0\x9F\xA7\x9F",
        "embedded\0nul"s,
        "mixed 中文 \xF0\x9F\x8E\xAE end",
    };
    for (const auto& t : texts) EXPECT_TRUE(engine::callHost("Echo", {t}));
    EXPECT_TRUE(engine::callHost("EchoNull"));
    eng.frame(0.02f);
    ASSERT_EQ(echo.received.size(), std::size(texts) + 1);
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(echo.received[i], texts[i]) << i;
    EXPECT_EQ(echo.received.back(), std::nullopt);

    // What Java sees is the text itself: one char per BMP character, a surrogate pair for an emoji.
    JNIEnv* e = env();
    jstring s = JniHost::toJava(e, "中\xF0\x9F\x98\x80");
    EXPECT_EQ(e->GetStringLength(s), 3);
    e->DeleteLocalRef(s);
    // Bytes that are not UTF-8 arrive as replacement characters, not as garbage or a crash.
    s = JniHost::toJava(e, "a\xC0\xAF" "b\xFF");
    EXPECT_EQ(JniHost::fromJava(e, s), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    e->DeleteLocalRef(s);
    const jchar lone[] = {'x', 0xD800, 'y'};
    s = e->NewString(lone, 3);
    EXPECT_EQ(JniHost::fromJava(e, s), "x\xEF\xBF\xBDy");
    e->DeleteLocalRef(s);
}

TEST_F(JniHostTest, TenThousandCallsEachWayLeakNoLocalReferences) {
    auto& echo = engine::world().create("Echo").add<Listener>();
    const int before = callCount(activity);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(engine::callHost("Three", {"a", "b", std::to_string(i)}));
        ASSERT_FALSE(engine::callHost("Missing", {"a"}));
    }
    EXPECT_EQ(callCount(activity), before + 10000);
    EXPECT_EQ(lastCall(activity), "Three(a|b|9999)");
    // The other way, in batches the inbox holds.
    for (int batch = 0; batch < 4; ++batch) {
        ASSERT_TRUE(engine::callHost("SendMany", {"2500"}));
        eng.frame(0.02f);
    }
    ASSERT_EQ(echo.received.size(), 10000u);
    EXPECT_EQ(echo.received.back(), std::optional<std::string>("2499"));
    // -Xcheck:jni warns once the local references of this native frame pass
    // their capacity; TearDown requires the JVM said nothing.

    // A call leaves the caller's frame on top. The caller makes room for 64
    // references and uses 40 after a call: in a frame the call left behind,
    // sized for that call, they would overflow it and the JVM would say so.
    JNIEnv* e = env();
    ASSERT_EQ(e->PushLocalFrame(64), JNI_OK);
    ASSERT_TRUE(engine::callHost("Three", {"a", "b", "c"}));
    for (int i = 0; i < 40; ++i) e->NewStringUTF("mine");
    e->PopLocalFrame(nullptr);
}

TEST_F(JniHostTest, MessagesAfterTheHostIsGoneAreDropped) {
    engine::HostService::get().setHost(nullptr);
    // The activity still holds the native; nothing to deliver to, and no crash.
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(activity);
    jmethodID m = e->GetMethodID(cls, "EchoNull", "()V");
    e->CallVoidMethod(activity, m);
    EXPECT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(cls);
    eng.frame(0.02f);
}

}  // namespace
