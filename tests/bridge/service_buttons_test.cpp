/*
 * Exercises the policy, more-games and mail buttons against the host, both absent and scripted.
 * Each component registers its object name and callback method with the host when it is enabled,
 * and the host later answers by posting a string to that name. A posted message is checked after a
 * frame has run, and "-1" hides the object.
 */
#include <gtest/gtest.h>

#include "bridge/email_manager.h"
#include "bridge/more_game_manager.h"
#include "bridge/policy_manager.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace {

using engine::ScriptedHost;

struct ServiceButtons : ::testing::Test {
    engine::Engine eng;
    // Declared after eng because members are built in order and engine::world() needs the engine.
    engine::EventSystem& events = engine::world().create("EventSystem").add<engine::EventSystem>();

    // The Button and Text are in place before the component, so onReset has them to work with.
    // Adding the component already registers it, under the name the object has before onReset
    // renames it.
    template <class T>
    T& place(engine::GameObject& o, std::string label) {
        o.add<engine::Button>();
        engine::world().create("Text", &o.transform()).add<engine::Text>().text = std::move(label);
        auto& c = o.add<T>();
        c.onReset();
        return c;
    }
};

TEST_F(ServiceButtons, WithoutAHostTheyLogTheirFailuresAndStayVisible) {
    engine::LogCapture log;
    auto& o = engine::world().create("Button");
    auto& policy = place<PolicyManager>(o, "按钮");
    EXPECT_EQ(o.name, "KX_PolicyManager");
    EXPECT_EQ(o.getInChildren<engine::Text>()->text, "隐私政策");
    // The registration ran on enable, under the object's name at that time.
    EXPECT_EQ(log.count("接口：SetPolicy(String GameObjectName,String Method,String CallbackValue)没有实现"), 1);
    // The failed call is only logged; the button must stay usable and visible without a host.
    events.pointerDown(o);
    EXPECT_EQ(log.count("接口：Policy()没有实现"), 1);
    EXPECT_TRUE(o.activeSelf());
    (void)policy;
}

TEST_F(ServiceButtons, TheHostRegistersEachOnEnableAndHidesThemWithMinusOne) {
    // The host has to be installed before the buttons are placed, as they register as soon as they
    // are added.
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implementAll();
    auto& more = engine::world().create("More");
    place<MoreGameManager>(more, "x");
    // The first registration used the old name. Switching off and on repeats it under the name set
    // by onReset, and clearing the calls leaves just that one to compare.
    more.setActive(false);
    host.clearCalls();
    more.setActive(true);  // registration repeats on every enable
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0], (ScriptedHost::Call{"SetMoreGame", {"KX_MoreGameManager", "setMoreGame", "1"}, true}));
    events.pointerDown(more);
    EXPECT_EQ(host.methods().back(), "MoreGame");
    // Neither "0" nor an empty value hides the button; the "-1" posted further down does.
    for (const char* keep : {"0", ""}) {
        host.post("KX_MoreGameManager", "setMoreGame", std::string(keep));
        eng.frame(0.02f);
        EXPECT_TRUE(more.activeSelf()) << keep;
    }
    engine::LogCapture log;
    host.post("KX_MoreGameManager", "setMoreGame", std::string("-1"));
    eng.frame(0.02f);
    EXPECT_FALSE(more.activeSelf());
    EXPECT_EQ(log.count("隐藏KX_MoreGameManager"), 1);
}

TEST_F(ServiceButtons, TheMailLineShowsTheAddressTheHostSendsAndIsDisplayOnly) {
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implement("SetEmail", 3);
    auto& o = engine::world().create("Mail");
    auto& mail = place<EmailManager>(o, "x");
    EXPECT_EQ(o.name, "KX_EmailManager");
    ASSERT_TRUE(mail.EmailNum);
    EXPECT_EQ(mail.EmailNum->text, "客服邮箱：1234567890" + std::string(EmailManager::kMailDomain));
    // The button component is switched off rather than removed, so the line cannot be pressed.
    EXPECT_FALSE(o.get<engine::Button>()->enabled());
    host.post("KX_EmailManager", "setEmail", std::string("12345"));
    eng.frame(0.02f);
    // The host sends only the part before the domain; the manager adds the prefix and kMailDomain
    // around it.
    EXPECT_EQ(mail.EmailNum->text, "客服邮箱：12345" + std::string(EmailManager::kMailDomain));
    host.post("KX_EmailManager", "setEmail", std::string("-1"));
    eng.frame(0.02f);
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
