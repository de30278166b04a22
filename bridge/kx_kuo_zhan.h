// Transform helpers shared by the bridge objects.
#pragma once

namespace engine {
class Transform;
}

class KX_KuoZhan {
public:
    /// World position (0, 0, 0), rotation angles (0, 0, 0), local scale (1, 1, 1); returns `t`.
    static engine::Transform& Zero(engine::Transform& t);
};
