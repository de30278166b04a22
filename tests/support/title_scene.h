// The shipped game from its first scene, as one run of the program: boots into
// the title scene and lets a test press buttons by their path below a root
// object, as a player's clicks would, and step frames with a fixed frame time.
// A run on a preference file, closed and started again on the same file, is a
// restart of the program.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/ui/event_system.h"
#include "modes/loading_screen_manager.h"
#include "modes/scene_table.h"
#include "shell/start_screen.h"

namespace modes {
inline void PrintTo(const SceneEntry& s, std::ostream* os) { *os << s.name; }
}  // namespace modes

namespace testing_shell {

inline constexpr float kFrame = 0.02f;

class Game {
public:
    /// A run with its preferences in memory, or in the file at `prefsPath`.
    explicit Game(const std::string& prefsPath = {}) {
        engine::Engine::Options o;
        if (!prefsPath.empty()) o.prefs = engine::FilePrefs::open(prefsPath);
        engine_ = std::make_unique<engine::Engine>(std::move(o));
        content::registerContent(*engine_);
    }
    engine::Engine& eng() { return *engine_; }

    /// Boots from build index 0 and runs until the title scene has started.
    void boot() {
        engine::world().load(0);
        step(3);
        ASSERT_EQ(engine::world().activeScene().name(), "StartScreen");
        ASSERT_NE(screen(), nullptr);
    }
    void step(int frames = 1) { engine_->run(frames, kFrame); }
    /// Runs frames until the active scene is `name` (at most `seconds` of real time).
    bool runUntilScene(std::string_view name, float seconds = 10) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (engine::world().activeScene().name() == name) return true;
            engine_->frame(kFrame);
        }
        return engine::world().activeScene().name() == name;
    }
    /// Enters a play scene through the loading scene and dismisses the help overlay if it shows.
    void enter(const modes::SceneEntry& scene) {
        LoadingScreenManager::LoadScene(scene.index);
        ASSERT_TRUE(runUntilScene(scene.name)) << scene.name;
        engine::Input::script().tap(engine::KeyCode::Space);  // Arcade's help overlay waits for a key
        step(3);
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
    template <class T>
    T* component(std::string_view path) const {
        engine::GameObject* o = object(path);
        return o ? o->get<T>() : nullptr;
    }
    bool shown(std::string_view path) const {
        engine::GameObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    /// Clicks the widget at `path` as a player would, then runs one frame.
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

private:
    std::unique_ptr<engine::Engine> engine_;
};

struct TitleScene : ::testing::Test, Game {};

}  // namespace testing_shell
