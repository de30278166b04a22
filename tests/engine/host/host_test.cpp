/*
 * Checks how calls go out from the game to its host and how the host's messages come back. Calls
 * pass through the host service of the current engine and return whether they succeeded. Messages
 * are posted to a queue, and the next eng.frame() hands them to the components of the named
 * object. Most tests therefore follow one order: create the engine, add listeners, install a host,
 * post, run a frame, then look at what the probes and the log captured. The last tests cover the
 * host that prints its calls, and the UTF-8 check.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "engine/host/scripted_host.h"

namespace {

using engine::Engine;
using engine::LogCapture;
using engine::ScriptedHost;

// Answers one method and records what it was given.
struct Probe : engine::Behaviour {
    std::string answers = "Ping";
    // One entry per answered message. A message without a value is stored as nullopt, which keeps
    // it distinct from one carrying an empty string.
    std::vector<std::optional<std::string>> received;
    bool onMessage(std::string_view method, const std::string* value) override {
        // Returning false says this component does not know the method. When no component on the
        // object answers, the message counts as dropped and is logged, as the "Pong" case below
        // shows.
        if (method != answers) return false;
        // The value is copied, so the record does not depend on how long the pointer stays valid.
        received.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
        return true;
    }
};

std::vector<std::string> args(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(Host, WithoutAHostEveryCallFails) {
    Engine eng;
    EXPECT_FALSE(engine::callHost("ShowOPPO"));
    EXPECT_FALSE(engine::callHost("ShowVideo", {"KX_RewardManager", "RewardCallBack", ""}));
    engine::HostService::get().setHost(nullptr);  // null means no host, not a crash
    EXPECT_FALSE(engine::callHost("ShowOPPO"));
}

TEST(Host, EachEngineHasItsOwnHost) {
    Engine outer;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implementAll();
    {
        // callHost takes no engine, so it reaches the current one. While inner lives that is
        // inner, which has no host. Once the block ends, outer and its host are current again.
        Engine inner;
        EXPECT_FALSE(engine::callHost("ShowOPPO"));
    }
    EXPECT_TRUE(engine::callHost("ShowOPPO"));
    // One entry shows that the call made under inner did not land on the outer engine's host.
    EXPECT_EQ(host.methods(), args({"ShowOPPO"}));
}

TEST(Host, ScriptedHostImplementsOnlyWhatItIsToldWithTheRightArgumentCount) {
    Engine eng;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    // With a count, the method accepts exactly that many arguments; without one it accepts any
    // number, which is why "Anything" succeeds below with none and with three.
    host.implement("ShowVIVO", 0).implement("SetPolicy", 3).implement("Anything");
    struct Case {
        const char* method;
        std::vector<std::string_view> args;
        bool ok;
    };
    const Case cases[] = {
        {"ShowVIVO", {}, true},
        {"ShowVIVO", {"x"}, false},  // wrong argument count
        {"ShowOPPO", {}, false},     // not implemented
        {"SetPolicy", {"KX_PolicyManager", "setPolicy", "1"}, true},
        {"SetPolicy", {"KX_PolicyManager", "setPolicy"}, false},
        {"Anything", {}, true},
        {"Anything", {"a", "b", "c"}, true},
    };
    for (const Case& c : cases) {
        // The service takes a span of std::string, so the views are copied into owned strings,
        // which also serve for the comparison with the recorded call.
        std::vector<std::string> a(c.args.begin(), c.args.end());
        EXPECT_EQ(engine::HostService::get().call(c.method, std::span<const std::string>(a)), c.ok) << c.method;
        ASSERT_FALSE(host.calls().empty());
        EXPECT_EQ(host.calls().back().args, a);
        // Failed calls are recorded too, with their arguments and succeeded set to false.
        EXPECT_EQ(host.calls().back().succeeded, c.ok);
    }
    // The method stays implemented but its calls fail until unfail() is called.
    host.fail("ShowVIVO");
    EXPECT_FALSE(engine::callHost("ShowVIVO"));
    host.unfail("ShowVIVO");
    EXPECT_TRUE(engine::callHost("ShowVIVO"));
    // The count covers failures as well: two calls from the table, one while failing and one after
    // unfail() make 4.
    EXPECT_EQ(host.count("ShowVIVO"), 4);
}

TEST(Host, MoreThanThreeArgumentsOrNoMethodNameIsRefusedWithALogLine) {
    Engine eng;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    // Every method is implemented, so the refusals below can only come from the checks made before
    // the host is reached. That is also why host.calls() stays empty.
    host.implementAll();
    LogCapture log;
    EXPECT_FALSE(engine::callHost("ShowVideo", {"a", "b", "c", "d"}));
    EXPECT_FALSE(engine::callHost(""));
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Host, AnswersArriveAtTheStartOfTheNextFrameForEveryComponentThatAnswers) {
    Engine eng;
    auto& target = engine::world().create("KX_RewardManager");
    auto& a = target.add<Probe>();
    auto& b = target.add<Probe>();
    auto& other = target.add<Probe>();
    // This probe sits on the same object but returns false for "Ping", so it must record nothing
    // while the other two record everything.
    other.answers = "Other";
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    // The host answers the call itself, as a real one does once the video ends.
    host.implement("ShowVideo", 3, [](ScriptedHost& h, const ScriptedHost::Call& c) {
        h.post(c.args[0], "Ping", c.args[2]);
    });
    EXPECT_TRUE(engine::callHost("ShowVideo", {"KX_RewardManager", "Ping", "42"}));
    // This is posted after the answer queued inside the call, so the probes see "42" first and the
    // message without a value second.
    host.post("KX_RewardManager", "Ping");  // no value at all
    EXPECT_TRUE(a.received.empty()) << "delivered inside the call";
    eng.frame(0.02f);
    ASSERT_EQ(a.received.size(), 2u);
    EXPECT_EQ(a.received[0], std::optional<std::string>("42"));
    EXPECT_EQ(a.received[1], std::nullopt);
    // The first probe returning true does not end delivery; the second one gets both messages as
    // well.
    EXPECT_EQ(b.received.size(), 2u);
    EXPECT_TRUE(other.received.empty());
    eng.frame(0.02f);
    EXPECT_EQ(a.received.size(), 2u) << "delivered once";
}

TEST(Host, MalformedOrMisaddressedMessagesAreDroppedWithALogLine) {
    Engine eng;
    auto& target = engine::world().create("Target");
    auto& probe = target.add<Probe>();
    engine::world().create("Hidden").add<Probe>();
    // The object exists and its probe would answer "Ping", so only its inactive state can cause
    // the drop.
    engine::world().find("Hidden")->setActive(false);
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());

    // The limit is inclusive: a value of exactly kMaxValueBytes is delivered, and the same value
    // with one more byte is dropped.
    const std::string exactCap(engine::HostService::kMaxValueBytes, 'v');
    struct Case {
        const char* what;
        engine::HostMessage message;
        bool delivered;
    };
    const Case cases[] = {
        {"fine", {"Target", "Ping", "ok"}, true},
        {"value at the cap", {"Target", "Ping", exactCap}, true},
        {"Chinese value", {"Target", "Ping", "客服邮箱"}, true},
        {"value over two lines", {"Target", "Ping", "line one\nline two"}, true},
        {"unknown object", {"Nobody", "Ping", "x"}, false},
        {"inactive object", {"Hidden", "Ping", "x"}, false},
        {"method nobody answers", {"Target", "Pong", "x"}, false},
        {"value over the cap", {"Target", "Ping", exactCap + "v"}, false},
        {"value not UTF-8", {"Target", "Ping", std::string("\xff\xfe", 2)}, false},
        {"truncated UTF-8 value", {"Target", "Ping", std::string("\xe5\xae", 2)}, false},
        {"object name not UTF-8", {std::string("Tar\xc0get"), "Ping", "x"}, false},
        {"method not UTF-8", {"Target", std::string("Pi\x80ng"), "x"}, false},
        {"method with a line break", {"Target", "Ping\nfake line", "x"}, false},
        {"object name with a control character", {"Tar\tget", "Ping", "x"}, false},
        {"object name too long", {std::string(engine::HostService::kMaxNameBytes + 1, 'T'), "Ping", "x"}, false},
        {"method too long", {"Target", std::string(engine::HostService::kMaxNameBytes + 1, 'P'), "x"}, false},
        {"no method", {"Target", "", "x"}, false},
        {"no object", {"", "Ping", "x"}, false},
    };
    for (const Case& c : cases) {
        // All cases share one probe, so it is emptied first and the count below belongs to this
        // case alone.
        probe.received.clear();
        host.post(c.message);
        // The capture starts after the post, so the expected line has to be written during the
        // frame, when the message is checked and delivered.
        LogCapture log;
        eng.frame(0.02f);
        EXPECT_EQ(probe.received.size(), c.delivered ? 1u : 0u) << c.what;
        EXPECT_EQ(log.lines().size(), c.delivered ? 0u : 1u) << c.what;
        // The bad names and values above can be long or hold control characters, so a line that
        // quotes them has to shorten and escape them.
        for (auto& line : log.lines()) {
            EXPECT_LT(line.size(), 400u) << c.what << ": the log line quotes too much";
            EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos) << c.what << ": the host split the log line";
        }
    }
}

TEST(Host, MessagesPostedDuringDeliveryWaitForTheNextFrame) {
    Engine eng;
    struct Echo : engine::Behaviour {
        int pings = 0;
        bool onMessage(std::string_view method, const std::string*) override {
            if (method != "Ping") return false;
            ++pings;
            // Posting from inside the handler tests that a frame delivers only what was waiting
            // when delivery began. If new messages joined the same pass, this handler would keep
            // feeding itself and the frame would not end.
            engine::HostService::get().host().post("Echo", "Ping");
            return true;
        }
    };
    auto& echo = engine::world().create("Echo").add<Echo>();
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.post("Echo", "Ping");
    eng.frame(0.02f);
    EXPECT_EQ(echo.pings, 1);
    eng.frame(0.02f);
    EXPECT_EQ(echo.pings, 2);
}

TEST(Host, AHandlerMayReplaceTheHostWhileMessagesAreDelivered) {
    Engine eng;
    struct Swapper : engine::Behaviour {
        int seen = 0;
        bool onMessage(std::string_view method, const std::string*) override {
            if (method != "Swap") return false;
            ++seen;
            // This runs while the first of two messages is being handled. The second must still
            // arrive, so delivery cannot depend on the host that posted it staying installed. The
            // test does not touch its host reference after the frame for the same reason.
            engine::HostService::get().setHost(std::make_unique<ScriptedHost>());
            return true;
        }
    };
    auto& s = engine::world().create("S").add<Swapper>();
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.post("S", "Swap");
    host.post("S", "Swap");
    eng.frame(0.02f);
    EXPECT_EQ(s.seen, 2);
}

TEST(Host, ReplacingTheHostDropsWhatTheOldOnePosted) {
    Engine eng;
    auto& probe = engine::world().create("Target").add<Probe>();
    auto& old = engine::installHost(std::make_unique<ScriptedHost>());
    old.post("Target", "Ping");
    // Here the swap happens before any delivery has begun, so the waiting message goes with the
    // old host. In the test above the messages were already being delivered, and both arrived.
    engine::installHost(std::make_unique<ScriptedHost>());
    eng.frame(0.02f);
    EXPECT_TRUE(probe.received.empty());
}

TEST(Host, AFloodingHostIsCappedWithOneLogLine) {
    Engine eng;
    auto& probe = engine::world().create("Target").add<Probe>();
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    LogCapture log;
    // Ten posts go past the limit, yet the log gets one line for the whole flood rather than ten.
    // On the main thread that line is written at once, before any frame runs.
    for (size_t i = 0; i < engine::Host::kMaxPendingMessages + 10; ++i) host.post("Target", "Ping");
    EXPECT_EQ(log.lines().size(), 1u);
    eng.frame(0.02f);
    EXPECT_EQ(probe.received.size(), engine::Host::kMaxPendingMessages);
    // The frame emptied the queue, so there is room again and one more message brings the total to
    // the limit plus one.
    host.post("Target", "Ping");
    eng.frame(0.02f);
    EXPECT_EQ(probe.received.size(), engine::Host::kMaxPendingMessages + 1);
}

TEST(Host, AFloodFromAHostThreadIsReportedOnTheMainThreadAtTheNextDelivery) {
    Engine eng;
    engine::world().create("Target").add<Probe>();
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    LogCapture log;
    // The loop runs to the limit inclusive, so exactly one message is too many.
    std::thread t([&] {
        // The method name the host sends is its business: the line shows it
        // escaped, on one line, whatever bytes it holds.
        for (size_t i = 0; i <= engine::Host::kMaxPendingMessages; ++i) host.post("Target", "Ping\nfake line");
    });
    t.join();
    EXPECT_TRUE(log.lines().empty()) << "the host thread wrote the log";
    eng.frame(0.02f);
    ASSERT_FALSE(log.lines().empty());
    // The queued messages have a malformed method name and are dropped with lines of their own, so
    // the test looks at the first line: the report of the flood comes before them.
    EXPECT_EQ(log.lines().front(), "host message Ping\\x0afake line dropped: too many messages waiting");
}

TEST(Host, AHostThreadMayPostAndTheGameSeesItOnTheMainThread) {
    Engine eng;
    auto& probe = engine::world().create("Target").add<Probe>();
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) host.post("Target", "Ping", std::to_string(i));
    });
    // Joining before the frame ensures that all 100 messages are queued, so one frame must deliver
    // them all, in the order they were posted.
    t.join();
    eng.frame(0.02f);
    ASSERT_EQ(probe.received.size(), 100u);
    EXPECT_EQ(probe.received.front(), std::optional<std::string>("0"));
    EXPECT_EQ(probe.received.back(), std::optional<std::string>("99"));
}

TEST(Host, LoggingHostImplementsEverythingAndPrintsEachCallAsOneLine) {
    Engine eng;
    std::vector<std::string> lines;
    engine::installHost(std::make_unique<engine::LoggingHost>([&](std::string_view l) { lines.emplace_back(l); }));
    EXPECT_TRUE(engine::callHost("ShowOPPO"));
    EXPECT_TRUE(engine::callHost("ShowVideo", {"KX_RewardManager", "RewardCallBack", ""}));
    EXPECT_TRUE(engine::callHost("SetEmail", {"a\"b", "line\nbreak", "tab\there\x01"}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "host: ShowOPPO()");
    EXPECT_EQ(lines[1], R"(host: ShowVideo("KX_RewardManager", "RewardCallBack", ""))");
    // The expected text is a raw literal, so its backslashes are real characters in the output:
    // quotes, line breaks, tabs and other control bytes are printed as escapes, which keeps the
    // call on one line.
    EXPECT_EQ(lines[2], R"(host: SetEmail("a\"b", "line\nbreak", "tab\there\x01"))");

    // It counts by method and keeps the latest call, for scenarios to check.
    auto& counted = engine::installHost(std::make_unique<engine::LoggingHost>([](std::string_view) {}));
    EXPECT_EQ(counted.last(), "");
    EXPECT_EQ(counted.count("ShowOPPO"), 0);
    engine::callHost("ShowOPPO");
    engine::callHost("ShowVIVO");
    engine::callHost("ShowOPPO");
    EXPECT_EQ(counted.count("ShowOPPO"), 2);
    EXPECT_EQ(counted.count("ShowVIVO"), 1);
    // Counting matches the whole method name, so a prefix of "ShowOPPO" finds nothing.
    EXPECT_EQ(counted.count("ShowOPP"), 0);
    // last() gives the call in its printed form without the "host: " prefix, and each new call
    // replaces it.
    EXPECT_EQ(counted.last(), "ShowOPPO()");
    engine::callHost("ShowVideo", {"KX_RewardManager", "RewardCallBack", ""});
    EXPECT_EQ(counted.last(), R"(ShowVideo("KX_RewardManager", "RewardCallBack", ""))");

    // Without a sink the lines go to the engine log.
    engine::installHost(std::make_unique<engine::LoggingHost>());
    LogCapture log;
    EXPECT_TRUE(engine::callHost("Policy"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"host: Policy()"});
}

TEST(Host, Utf8Validation) {
    struct Case {
        // Being a std::string, the text can hold a NUL byte. That case passes its length of 3,
        // since a plain literal would be cut at the NUL.
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"激励调用成功", true},
        {"\xf0\x9f\x98\x80", true},            // U+1F600
        {"\xf4\x8f\xbf\xbf", true},            // U+10FFFF
        {"\xc0\xaf", false},                   // overlong '/'
        {"\xe0\x80\xaf", false},               // overlong, three bytes
        {"\xf0\x80\x80\xaf", false},           // overlong, four bytes
        {"\xed\xa0\x80", false},               // surrogate
        {"\xf4\x90\x80\x80", false},           // past U+10FFFF
        {"\x80", false},                       // stray continuation
        {"abc\xe6\xbf", false},                // cut short
        {"\xe6\x41\x41", false},               // continuation missing
        {std::string("a\0b", 3), true},        // embedded NUL is still UTF-8
    };
    // The rejected cases sit just outside the rules: ED A0 80 would decode to U+D800, the first
    // surrogate, and F4 90 80 80 to U+110000, one past the last code point. In E6 41 41 the lead
    // byte calls for two continuation bytes in the range 80 to BF, and 41 is not one.
    for (const Case& c : cases) EXPECT_EQ(engine::isValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
