/*
 * Checks which adverts are placed when a widget is pressed. ShowADManager hooks the buttons and
 * toggles of a loaded scene, sorts a press by the widget's name in the advert lists and calls the
 * matching host methods; ClickAD counts the presses of its own button instead. The tests press
 * widgets and read back the methods the scripted host recorded. Hooking is tied to scene loads, so
 * several cases reload scenes, create widgets late or pause the game to see that a widget is
 * hooked once and at the right moment.
 */
#include <gtest/gtest.h>

#include "bridge/click_ad.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/show_ad_manager.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/input/engine_input.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace {

using engine::ScriptedHost;
using Methods = std::vector<std::string>;

// A binding in the first scene, a menu scene with one widget per case and an
// empty play scene, with a small advert list of their names.
struct Binding : ::testing::Test {
    engine::Engine eng;
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());

    void SetUp() override {
        host.implementAll();
        ADList list;
        list.edit(ADType::游戏操作的按钮).Add("Play");
        list.edit(ADType::激励广告的按钮).Add("Gift");
        list.edit(ADType::不接广告的按钮).Add("Quiet");
        // Oppo stands in the no-advert list as well. The cases below expect ShowOPPO, so this list
        // outranks that one.
        list.edit(ADType::OPPO广告的按钮).Add("Oppo");
        list.edit(ADType::不接广告的按钮).Add("Oppo");
        list.edit(ADType::OV都弹广告按钮).Add("Both");
        // Stored before scene 0 creates the manager that looks it up.
        engine::resources().addData("btnManager", list);
        engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) {
            auto& o = w.create("KX_ADManager");
            o.add<ShowADManager>().onReset();
            auto& kept = w.create("Kept");
            kept.add<engine::Button>();
            w.keepAcrossLoads(kept);
        });
        engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) {
            for (const char* name : {"Plain", "Play", "Gift", "Quiet", "Oppo", "Both"}) w.create(name).add<engine::Button>();
            auto& hidden = w.create("Hidden");
            hidden.add<engine::Button>();
            hidden.setActive(false);
            w.create("Switch").add<engine::Toggle>();
        });
        engine::world().addScene(4, "GameScene", [](engine::World& w, engine::Scene&) { w.create("Level"); });
        // The manager made in scene 0 has to outlive the load of scene 1, whose widgets it hooks.
        load(0);
        load(1);
    }
    void load(int index) {
        engine::world().load(index);
        eng.run(2, 0.02f);
    }
    // Clicks the button of that name and returns the host methods called by this press, in order.
    // The object must exist, since the search result is dereferenced; one without a button is not
    // clicked and gives an empty list.
    Methods press(const char* name) {
        host.clearCalls();
        engine::GameObject* o = nullptr;
        // Goes through hidden objects too; if several share the name, the last one found is used.
        for (auto* g : engine::world().allObjects())
            if (g->name == name) o = g;
        if (auto* b = o->get<engine::Button>()) {
            // Hidden widgets are hooked too; a click needs them shown.
            o->setActive(true);
            b->click();
        }
        return host.methods();
    }
};

TEST_F(Binding, EachPressPlacesTheAdvertsOfItsLists) {
    // A name in no list gets the show-anywhere advert. The play list swaps it for its own, the
    // reward and no-advert lists leave nothing, and the list holding Both puts two calls ahead of
    // it.
    struct Case {
        const char* widget;
        Methods placed;
    } cases[] = {
        {"Plain", {"ShowADOnAnyWhere"}},
        {"Play", {"ShowADOnPlay"}},
        {"Gift", {}},
        {"Quiet", {}},
        {"Oppo", {"ShowOPPO"}},
        {"Both", {"ShowOPPO", "ShowVIVO", "ShowADOnAnyWhere"}},
        {"Hidden", {"ShowADOnAnyWhere"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(c.widget), c.placed) << c.widget;
        EXPECT_EQ(press(c.widget), c.placed) << c.widget << ", second press";
    }
}

TEST_F(Binding, AToggleReportsEveryChangeOfValue) {
    auto* t = engine::world().find("Switch")->get<engine::Toggle>();
    host.clearCalls();
    t->setIsOn(false);
    t->setIsOn(true);
    EXPECT_EQ(host.methods(), (Methods{"ShowADOnAnyWhere", "ShowADOnAnyWhere"}));
}

TEST_F(Binding, AWidgetThatSurvivesLoadsReportsOncePerPressAfterAnyNumberOfLoads) {
    // With the two loads in SetUp, Kept has come through five loads before it is pressed. Hooking
    // it anew at each would give several reports for one press.
    load(4);
    load(1);
    load(4);
    EXPECT_EQ(press("Kept"), (Methods{"ShowADOnAnyWhere"}));
    // The widgets of the scene loaded last are hooked too.
    engine::world().create("Late").add<engine::Button>();
    load(1);
    EXPECT_EQ(press("Plain"), (Methods{"ShowADOnAnyWhere"}));
}

TEST_F(Binding, ARestartThatReloadsTheSameSceneIsHookedAgain) {
    for (int i = 0; i < 3; ++i) {
        // The scene index stays the same, so hooking cannot wait for a different scene to become
        // active: the reload makes new widgets that have no hook yet.
        load(1);
        EXPECT_EQ(press("Play"), (Methods{"ShowADOnPlay"})) << "load " << i;
    }
}

TEST_F(Binding, AuthoringChordsSortAWidgetIntoAListOfTheLoadedCopyOnly) {
    auto& keys = engine::Input::script();
    keys.press(engine::KeyCode::T);
    keys.press(engine::KeyCode::P);
    eng.frame(0.02f);
    // The press that sorts Plain into the play list already places that list's advert.
    EXPECT_EQ(press("Plain"), (Methods{"ShowADOnPlay"}));
    keys.release(engine::KeyCode::P);
    keys.press(engine::KeyCode::D);
    eng.frame(0.02f);
    press("Plain");  // T and D: out of every list again
    keys.release(engine::KeyCode::T);
    keys.release(engine::KeyCode::D);
    eng.frame(0.02f);
    EXPECT_EQ(press("Plain"), (Methods{"ShowADOnAnyWhere"}));
    EXPECT_FALSE(engine::resources().data<ADList>("btnManager")->Contains(ADType::游戏操作的按钮, "Plain"));
}

// A press of a widget in the refresh list hooks the widgets made after the
// scene loaded, one game second later.
TEST_F(Binding, ARefreshHooksWidgetsMadeAfterTheSceneLoadedOneSecondLater) {
    auto& keys = engine::Input::script();
    keys.press(engine::KeyCode::T);
    keys.press(engine::KeyCode::C);
    eng.frame(0.02f);
    press("Plain");  // T and C: into the refresh list
    keys.release(engine::KeyCode::T);
    keys.release(engine::KeyCode::C);
    eng.frame(0.02f);
    eng.runFor(1.1f, 0.02f);  // the refresh that press asked for is done
    // Made after the earlier refresh has run; otherwise that refresh would hook it and the click
    // below would already place an advert.
    auto& late = engine::world().create("LateButton").add<engine::Button>();
    host.clearCalls();
    late.click();
    EXPECT_TRUE(host.methods().empty());
    press("Plain");
    eng.runFor(0.9f, 0.02f);
    host.clearCalls();
    late.click();
    EXPECT_TRUE(host.methods().empty());
    eng.runFor(0.2f, 0.02f);
    EXPECT_EQ(press("LateButton"), (Methods{"ShowADOnAnyWhere"}));
}

// A binder that comes up while its own scene is still being built finds the
// scene not yet loaded and looks again half a game second later; the look
// again waits while the game is paused, and finds the scene already hooked.
TEST(BindingRetry, ABinderMadeWhileItsSceneBuildsLooksAgainHalfAGameSecondLaterAndNotWhilePaused) {
    engine::Engine eng;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implementAll();
    engine::world().addTemplate("Binder", [](engine::GameObject& root) { root.add<ShowADManager>().onReset(); });
    engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) {
        w.clone("Binder");  // live at once, before the scene has finished building
        // Made after the binder's first look, which therefore cannot have hooked it; the click at
        // the end shows that a later look did.
        w.create("Plain").add<engine::Button>();
    });
    engine::LogCapture log;
    const char* kCheck = "检测场景加载是否完成";
    // Frozen before the load, so the half second cannot begin to run out until the scale is set
    // back to 1.
    engine::time().timeScale = 0;
    engine::world().load(0);
    eng.frame(0.02f);
    ASSERT_EQ(log.count(kCheck), 2) << "one look as it is made, one when the scene reports itself loaded";
    eng.runFor(2, 0.02f);
    EXPECT_EQ(log.count(kCheck), 2) << "the look again waits in game time";
    engine::time().timeScale = 1;
    eng.runFor(0.4f, 0.02f);
    EXPECT_EQ(log.count(kCheck), 2);
    eng.runFor(0.2f, 0.02f);
    EXPECT_EQ(log.count(kCheck), 3);
    eng.runFor(2, 0.02f);
    EXPECT_EQ(log.count(kCheck), 3) << "the scene is hooked: no more looks";
    // Three looks but one report of a new scene: the later looks do not hook it again.
    EXPECT_EQ(log.count("新场景已加载，场景名字Boot"), 1);
    host.clearCalls();
    engine::world().find("Plain")->get<engine::Button>()->click();
    EXPECT_EQ(host.methods(), (Methods{"ShowADOnAnyWhere"}));
}

TEST(BindingWithoutList, EveryPressPlacesTheShowAnywhereAdvertAndTheMissingListIsLogged) {
    engine::Engine eng;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implementAll();
    engine::LogCapture log;
    // The other tests put this name in the play list. With no list loaded it is treated like an
    // unlisted widget.
    auto& b = engine::world().create("Play").add<engine::Button>();
    engine::world().create("KX_ADManager").add<ShowADManager>();
    eng.run(2, 0.02f);
    EXPECT_TRUE(log.contains("btnManager"));
    b.click();
    EXPECT_EQ(host.methods(), (Methods{"ShowADOnAnyWhere"}));
}

TEST(ClickADCounter, PlacesOnEveryCountPlusOnePress) {
    engine::Engine eng;
    auto& host = engine::installHost(std::make_unique<ScriptedHost>());
    host.implementAll();
    // The threshold is the number of presses that pass without an advert. With 2, presses 1 and 2
    // pass, 3 places one and the count starts again, giving 3, 6, 9; with 0 none pass.
    for (int threshold : {2, 0}) {
        auto& o = engine::world().create("Counted");
        auto& b = o.add<engine::Button>();
        auto& c = o.add<ClickAD>();
        c._adtype = ADClass::ShowOV;
        c.弹出广告的点击次数 = threshold;
        eng.frame(0.02f);
        // The host's count has to start at zero along with placedOn, because the loop compares the
        // two.
        host.clearCalls();
        std::vector<int> placedOn;
        for (int press = 1; press <= 9; ++press) {
            b.click();
            // Press 3 raises the host's count to 1 against a list of size 0, so 3 is recorded;
            // press 4 leaves both at 1 and adds nothing.
            if (host.count("ShowOV") > static_cast<int>(placedOn.size())) placedOn.push_back(press);
        }
        const std::vector<int> expected =
            threshold == 2 ? std::vector<int>{3, 6, 9} : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        EXPECT_EQ(placedOn, expected);
        engine::destroy(o);
        eng.frame(0.02f);
    }
}

}  // namespace
