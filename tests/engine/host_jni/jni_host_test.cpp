// The JNI host against a real JVM running the small host class beside this
// file. One JVM per process: it is started on first use and left running.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "bridge/native_bridge.h"
#include "engine/host/jni_host.h"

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
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + HOLDOUT_TEST_HOST_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 3;
        init.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &init) != JNI_OK) return created;
        return created;
    }();
    return vm;
}

JNIEnv* env() {
    void* e = nullptr;
    jvm()->GetEnv(&e, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(e);
}

// A fresh TestHost object with its natives registered.
jobject newTestHost() {
    JNIEnv* e = env();
    jclass cls = e->FindClass("TestHost");
    if (!cls) return nullptr;
    EXPECT_TRUE(JniHost::registerNatives(e, cls));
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
        activity = newTestHost();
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
    EXPECT_FALSE(NativeBridge::Call(BridgeFailurePolicy::ObjectMethod, "ShowInsert", {"a", "b"}));
    EXPECT_TRUE(log.contains("接口：ShowInsert(String GameObjectName,String Method)没有实现"));
    eng.frame(0.02f);
    EXPECT_TRUE(NativeBridge::Call(BridgeFailurePolicy::NoArguments, "ShowOPPO"));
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
