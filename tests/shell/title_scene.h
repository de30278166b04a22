// The shipped game from its first scene: boots into the title scene and lets
// a test press the menu's buttons by their path under the menu canvas, as a
// player's clicks would, and step frames with a fixed frame time.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "shell/start_screen.h"

namespace testing_shell {

inline constexpr float kFrame = 0.02f;

struct TitleScene : ::testing::Test {
    engine::Engine eng;

    void SetUp() override { content::registerContent(eng); }

    /// Boots from build index 0 and runs until the title scene has started.
    void boot() {
        engine::world().load(0);
        eng.run(3, kFrame);
        ASSERT_EQ(engine::world().activeScene().name(), "StartScreen");
        ASSERT_NE(screen(), nullptr);
    }
    void step(int frames = 1) { eng.run(frames, kFrame); }
    /// Runs frames until the active scene is `name` (at most `seconds` of real time).
    bool runUntilScene(std::string_view name, float seconds = 10) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (engine::world().activeScene().name() == name) return true;
            eng.frame(kFrame);
        }
        return engine::world().activeScene().name() == name;
    }

    StartScreen* screen() const { return engine::world().findFirst<StartScreen>(); }
    /// The object at `path` below the root object named by its first part ("MenuCanvas/OptionsPanel").
    engine::GameObject* object(std::string_view path) const {
        const size_t slash = path.find('/');
        for (engine::GameObject* o : engine::world().allObjects()) {
            if (o->transform().parent() || o->name != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return o;
            if (engine::Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    bool shown(std::string_view path) const {
        engine::GameObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    /// Clicks the button at `path` as a player would, then runs one frame.
    void click(std::string_view path) {
        engine::GameObject* o = object(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        engine::EventSystem* events = engine::EventSystem::current();
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(events->click(*o)) << path;
        step();
    }
    engine::GameObject* selected() const {
        engine::EventSystem* events = engine::EventSystem::current();
        return events ? events->currentSelectedGameObject() : nullptr;
    }
};

}  // namespace testing_shell
