// Build index 0: the first scene of the program.
#include "content/content.h"
#include "engine/core/engine.h"
#include "shell/check_system.h"

namespace content {

void registerBootScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Boot, [](engine::World& w, engine::Scene&) {
        w.create("CheckSystem").add<CheckSystem>();
    });
}

}  // namespace content
