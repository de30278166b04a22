// Build index 1: the start screen.
#include "content/content.h"
#include "engine/core/engine.h"

namespace content {

void registerStartScreen(engine::Engine& e) {
    addScene(e.world(), modes::scenes::StartScreen, [](engine::World& w, engine::Scene&) { w.create("StartScreen"); });
}

}  // namespace content
