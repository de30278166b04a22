#include "explosives/impact_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "explosives/blast.h"

void ImpactScript::onStart() {
    // Every shot leaves one: the removal waits in the engine's destruction queue.
    engine::destroy(gameObject(), despawnTimer);
    explosives::playRandomClip(audioSource.get(), impactSounds, warnedNoSound_, "impactSounds");
}

void ImpactScript::describe(engine::Fields& f) { f.field("despawnTimer", despawnTimer); }
