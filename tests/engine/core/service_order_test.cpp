#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

std::vector<std::string> calls;

// A service that records its hooks under its own name, at a chosen place.
template <engine::ServiceOrder Place>
struct Probe : engine::Service {
    static constexpr engine::ServiceOrder order = Place;
    static std::string name() { return std::to_string(static_cast<int>(Place)); }
    void frameBegin() override { calls.push_back("begin " + name()); }
    void afterTicks() override { calls.push_back("after " + name()); }
};

// Game-side state kept per engine names no place and runs after the engine's own.
struct GameState : engine::Service {
    void afterTicks() override { calls.push_back("after game"); }
};

using Audio = Probe<engine::ServiceOrder::Audio>;
using Animation = Probe<engine::ServiceOrder::Animation>;
using Navigation = Probe<engine::ServiceOrder::Navigation>;
using Input = Probe<engine::ServiceOrder::Input>;

TEST(ServiceOrder, HooksRunInTheFixedOrderWhicheverServiceWasUsedFirst) {
    engine::Engine eng;
    eng.service<GameState>();
    eng.service<Audio>();
    eng.service<Navigation>();
    eng.service<Animation>();
    eng.service<Input>();
    calls.clear();
    eng.frame(0.02f);
    std::vector<std::string> expected;
    for (const char* phase : {"begin ", "after "})
        for (const std::string& who : {Input::name(), Animation::name(), Navigation::name(), Audio::name()})
            expected.push_back(phase + who);
    expected.push_back("after game");
    EXPECT_EQ(calls, expected);
}

}  // namespace
