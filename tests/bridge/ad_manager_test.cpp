/*
 * Runs ADManager's operations against a scripted host that records every call, and follows the
 * manager's single instance through scene loads and from one engine to the next. The operations
 * come from a table, played once with a host that implements the methods and once with one that
 * does not. Each test creates its Engine before it touches the manager or engine::world(), and
 * scene loads take effect in the frames run after them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bridge/ad_manager.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"

namespace {

using engine::LogCapture;
using engine::ScriptedHost;
using Strings = std::vector<std::string>;

// One operation with what it must cause: the method and arguments that reach the host, and the
// exact log lines in order. operation is a label for failure messages.
struct Row {
    const char* operation;
    std::function<void(ADManager&)> run;
    std::string method;
    Strings args;
    Strings logged;  // with or without the host
};

// The method name is often the caller's own text. ShowVideo("Reward", "Obj", "M", "v") reaches the
// host as Reward with "v" alone; the second and third arguments are not passed on.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"ShowAD(str)", [](ADManager& m) { m.ShowAD("Custom"); }, "Custom", {}, {"Custom"}},
        {"ShowAD(str, arg)", [](ADManager& m) { m.ShowAD("Custom", "a"); }, "Custom", {"a"}, {"Custom"}},
        {"ShowYS", [](ADManager& m) { m.ShowYS(); }, "ShowYS", {}, {"ShowYS", "原生调用成功"}},
        {"ShowCtrl", [](ADManager& m) { m.ShowCtrl(); }, "ShowCtrl", {}, {"ShowCtrl", "ShowCtrl调用成功"}},
        {"ShowPause", [](ADManager& m) { m.ShowPause(); }, "ShowPause", {}, {"ShowPause", "ShowPause调用成功"}},
        {"ShowStartGame", [](ADManager& m) { m.ShowStartGame(); }, "ShowStartGame", {},
         {"ShowStartGame", "ShowStartGame调用成功"}},
        {"ShowDie", [](ADManager& m) { m.ShowDie(); }, "ShowDie", {}, {"ShowDie", "ShowDie调用成功"}},
        {"ShowVictory", [](ADManager& m) { m.ShowVictory(); }, "ShowVictory", {}, {"ShowVictory"}},
        {"Exit", [](ADManager& m) { m.Exit(); }, "Exit", {}, {"Exit", "退出游戏调用成功"}},
        {"ShowVideo(name, str, str1)", [](ADManager& m) { m.ShowVideo("Reward", "Obj", "M"); }, "Reward", {},
         {"Reward", "Reward激励调用成功"}},
        {"ShowVideo(name, str, str1, arg)", [](ADManager& m) { m.ShowVideo("Reward", "Obj", "M", "v"); }, "Reward",
         {"v"}, {"Reward", "Reward激励调用成功"}},
    };
    return table;
}

TEST(ADManagerOperations, LogTheMethodCallItAndConfirmWhetherOrNotTheHostHasIt) {
    for (bool hostHasIt : {true, false}) {
        engine::Engine eng;
        auto& host = engine::installHost(std::make_unique<ScriptedHost>());
        if (hostHasIt) host.implementAll();
        for (const Row& r : rows()) {
            // One host serves all rows, so earlier calls are cleared to make calls()[0] belong to
            // this row.
            host.clearCalls();
            LogCapture log;
            // The first row also creates the manager while the log is being captured. Its log must
            // still be "Custom" alone, so creation by request may not log anything.
            r.run(ADManager::Instance());
            ASSERT_EQ(host.calls().size(), 1u) << r.operation;
            // The last field says whether the host has the method. A call is recorded even when it
            // does not, which is how the second round can check it.
            EXPECT_EQ(host.calls()[0], (ScriptedHost::Call{r.method, r.args, hostHasIt})) << r.operation;
            EXPECT_EQ(log.lines(), r.logged) << r.operation << (hostHasIt ? " with" : " without") << " the host";
        }
    }
}

TEST(ADManagerSingleton, CreatedOnFirstRequestAndSurvivesSceneLoads) {
    engine::Engine eng;
    content::addScene(engine::world(), modes::scenes::StartScreen, [](engine::World&, engine::Scene&) {});
    content::addScene(engine::world(), modes::scenes::GameScene, [](engine::World&, engine::Scene&) {});
    // instance() just looks and gives null when there is no manager, whereas Instance() creates
    // one. This check has to come before the first Instance().
    EXPECT_EQ(ADManager::instance(), nullptr);
    ADManager& first = ADManager::Instance();
    EXPECT_EQ(first.gameObject().name, "ADManager");
    // A load requested in the same frame must not take the new manager along.
    engine::world().load(modes::scenes::GameScene.index);
    eng.frame(0.02f);
    engine::world().load(modes::scenes::StartScreen.index);
    eng.frame(0.02f);
    EXPECT_EQ(&ADManager::Instance(), &first);
    // The address alone would not reveal a second manager left in the world, so they are counted
    // too.
    EXPECT_EQ(engine::world().findAll<ADManager>().size(), 1u);
}

TEST(ADManagerSingleton, APlacedManagerSurvivesAndACopyInALaterSceneRemovesOnlyItself) {
    engine::Engine eng;
    // Used for both scenes, so loading the second brings another ADManager on a Canvas of its own
    // while the first is still alive.
    auto build = [](engine::World& w, engine::Scene&) {
        auto& canvas = w.create("Canvas");
        canvas.add<ADManager>();
    };
    content::addScene(engine::world(), modes::scenes::StartScreen, build);
    content::addScene(engine::world(), modes::scenes::GameScene, build);
    engine::world().load(modes::scenes::StartScreen.index);
    {
        LogCapture log;
        eng.run(2, 0.02f);
        EXPECT_EQ(log.count("不可删除单例广告类生成完毕"), 1);
    }
    ADManager* placed = ADManager::instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(&ADManager::Instance(), placed);

    engine::world().load(modes::scenes::GameScene.index);
    // Capture starts before the frames that carry out the load, so an announcement by the copy
    // would be seen. None may come.
    LogCapture log;
    eng.run(2, 0.02f);
    EXPECT_EQ(log.count("不可删除单例广告类生成完毕"), 0);
    EXPECT_EQ(engine::world().findAll<ADManager>().size(), 1u);
    EXPECT_EQ(ADManager::instance(), placed);
    // The new scene's canvas itself stays.
    EXPECT_EQ(engine::world().activeScene().name(), "GameScene");
    // An object marked for removal can still be in the scene's list, so a Canvas counts only if it
    // is not waiting to be destroyed.
    bool canvasInGameScene = false;
    for (auto& o : engine::world().activeScene().objects())
        canvasInGameScene |= o->name == "Canvas" && !o->destroyPending();
    EXPECT_TRUE(canvasInGameScene);
}

TEST(ADManagerSingleton, EveryEngineHasItsOwn) {
    ADManager* first = nullptr;
    {
        engine::Engine eng;
        first = &ADManager::Instance();
    }
    engine::Engine eng;
    // The manager of the destroyed engine must not show through here, or callers would get a
    // dangling pointer.
    EXPECT_EQ(ADManager::instance(), nullptr);
    // The new address is not compared with first: that object is gone, and the new one may
    // lawfully be given the same memory.
    EXPECT_NE(&ADManager::Instance(), nullptr);
    (void)first;
}

}  // namespace
