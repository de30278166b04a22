/*
 * Aims the virtual camera on its own object at one random zombie per shot. The targets are
 * gathered once on creation; ChangeTarget then picks, waits and starts itself again, or ends at
 * once if there are none.
 */
#include "zombies/focus_script.h"

#include "engine/core/engine.h"
#include "engine/render/virtual_camera.h"
#include "modes/tags.h"
#include "zombies/showcase.h"

void FocusScript::onCreate() {
    virtualCamera = gameObject().get<engine::VirtualCamera>();
    for (engine::GameObject* z : engine::world().findAllWithTag(modes::tags::Zombie)) {
        zombiesObject.emplace_back(z);
        Zombies.emplace_back(&z->transform());
    }
    start("ChangeTarget", ChangeTarget());
}

engine::Sequence FocusScript::ChangeTarget() {
    if (zombies::showcaseIsEmpty("FocusScript", Zombies.size())) co_return;
    if (engine::VirtualCamera* c = virtualCamera.get()) c->lookAt = Zombies[zombies::showcasePick(Zombies.size())];
    co_await waitRealtime(zombies::kShowcaseShotSeconds);
    start("ChangeTarget", ChangeTarget());
}
