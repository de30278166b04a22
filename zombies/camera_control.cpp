/*
 * Changes both targets of the scene's first virtual camera from a list of zombies gathered at
 * start. ZombieSwitcher sets one shot, waits, then starts itself again, so zombies that appear
 * later are not filmed.
 */
#include "zombies/camera_control.h"

#include "engine/core/engine.h"
#include "engine/render/virtual_camera.h"
#include "modes/tags.h"
#include "zombies/showcase.h"

void CameraControl::onStart() {
    for (engine::GameObject* z : engine::world().findAllWithTag(modes::tags::Zombie)) zombieList.emplace_back(z);
    virtualCamera = engine::world().findFirst<engine::VirtualCamera>();
    start("ZombieSwitcher", ZombieSwitcher());
}

engine::Sequence CameraControl::ZombieSwitcher() {
    // The list is taken once: with nobody in it the shot stays as the scene set it.
    if (zombies::showcaseIsEmpty("CameraControl", zombieList.size())) co_return;
    engine::GameObject* follow = zombieList[zombies::showcasePick(zombieList.size())].get();
    engine::GameObject* lookAt = zombieList[zombies::showcasePick(zombieList.size())].get();
    // A picked reference may be empty by now. The camera then gets a null target for this shot,
    // and the next round draws again.
    if (engine::VirtualCamera* c = virtualCamera.get()) {
        c->follow = follow ? &follow->transform() : nullptr;
        c->lookAt = lookAt ? &lookAt->transform() : nullptr;
    }
    co_await wait(zombies::kShowcaseShotSeconds);
    start("ZombieSwitcher", ZombieSwitcher());
}
