// Build index 0: the first scene of the program. Besides the first-run set-up
// it carries the bridge's singletons, which survive every later load; the
// channel home screen among them stands over the start screen until the
// player starts from it.
#include "content/content.h"
#include "engine/core/engine.h"
#include "shell/check_system.h"

namespace content {

void registerBootScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Boot, [](engine::World& w, engine::Scene&) {
        w.create("CheckSystem").add<CheckSystem>();
        for (const char* bridgeObject : {"KX_ADManager", "KX_BGM Manager", "KX_PausePanelManager", "KX_Canvas"})
            w.clone(bridgeObject);
    });
}

}  // namespace content
