#include "explosives/explosion_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "explosives/blast.h"

void ExplosionScript::onStart() {
    // Effects are left by the hundred over a game: their removal waits in the
    // engine's destruction queue rather than in a sequence each.
    engine::destroy(gameObject(), despawnTime);
    start("LightFlash", LightFlash());
    explosives::playRandomClip(audioSource.get(), explosionSounds, warnedNoSound_, "explosionSounds");
}

engine::Sequence ExplosionScript::LightFlash() {
    if (lightFlash) lightFlash->setEnabled(true);
    co_await wait(lightDuration);
    if (lightFlash) lightFlash->setEnabled(false);
}

void ExplosionScript::describe(engine::Fields& f) {
    f.field("despawnTime", despawnTime).field("lightDuration", lightDuration);
}
