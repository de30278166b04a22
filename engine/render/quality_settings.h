#pragma once
#include <cstdint>

namespace engine {

/// Quality choices of the current engine.
class QualitySettings {
public:
    /// Multisample count: 0 (off), 2, 4 or 8. Other values log and take the nearest of these.
    static int32_t antiAliasing();
    static void setAntiAliasing(int32_t samples);
    /// Mip levels dropped from every texture: 0 full size, 1 half, 2 quarter...
    /// Negative values log and read as 0; large ones leave the smallest mip.
    static int32_t masterTextureLimit();
    static void setMasterTextureLimit(int32_t levels);
    /// Index of the quality level 0..5; out-of-range values log and change nothing.
    static int32_t qualityLevel();
    static void setQualityLevel(int32_t level);
    static constexpr int32_t kLevelCount = 6;
};

}  // namespace engine
