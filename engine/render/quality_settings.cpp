/*
 * Reads and writes the quality fields of the RenderSystem that get() returns, so the values belong
 * to the running engine, or to the fallback state when there is none. Unusable input is handled in
 * three ways: a sample count snaps to a supported one, a negative texture limit becomes 0, and an
 * unknown level leaves the old one in place.
 */
#include "engine/render/quality_settings.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

int32_t QualitySettings::antiAliasing() { return RenderSystem::get().antiAliasing; }

void QualitySettings::setAntiAliasing(int32_t samples) {
    // Distances in 64 bits: a stored setting may be any int, and its distance
    // to a sample count must not overflow.
    auto distance = [samples](int32_t valid) { return std::abs(static_cast<int64_t>(samples) - valid); };
    // The strict comparison keeps the smaller count on a tie: 3 is 1 away from both 2 and 4 and
    // gives 2, while 7 gives 8.
    int32_t pick = 0;
    for (int32_t valid : {0, 2, 4, 8})
        if (distance(valid) < distance(pick)) pick = valid;
    if (pick != samples && samples != 1)
        log("render: anti-aliasing takes 0, 2, 4 or 8 samples; " + std::to_string(samples) + " becomes " +
            std::to_string(pick));
    RenderSystem::get().antiAliasing = samples == 1 ? 0 : pick;  // one sample is no multisampling
}

int32_t QualitySettings::masterTextureLimit() { return RenderSystem::get().masterTextureLimit; }

void QualitySettings::setMasterTextureLimit(int32_t levels) {
    if (levels < 0) {
        log("render: texture limit " + std::to_string(levels) + " is below 0; full-size textures are used");
        levels = 0;
    }
    RenderSystem::get().masterTextureLimit = levels;
}

int32_t QualitySettings::qualityLevel() { return RenderSystem::get().qualityLevel; }

void QualitySettings::setQualityLevel(int32_t level) {
    if (level < 0 || level >= kLevelCount) {
        log("render: no quality level " + std::to_string(level) + "; levels are 0 to " +
            std::to_string(kLevelCount - 1));
        return;
    }
    RenderSystem::get().qualityLevel = level;
}

}  // namespace engine
