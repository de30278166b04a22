// Build index 1: the start screen.
#include "content/content.h"
#include "engine/core/engine.h"

namespace content {

void registerStartScreen(engine::Engine& e) {
    e.world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) { w.create("StartScreen"); });
}

}  // namespace content
