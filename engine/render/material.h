// A material asset: a name, a main colour, how it is drawn (opaque or
// see-through) and the main texture's placement. Assets are shared; a
// renderer hands out its own copy when asked for its material
// (Renderer::material), so tinting one object leaves the others alone.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
public:
    /// Opaque surfaces hide what lies behind them whatever their colour's alpha;
    /// transparent ones are laid over it by their alpha.
    enum class RenderMode { Opaque, Transparent };

    std::string name;
    Color color = Color::white();
    RenderMode renderMode = RenderMode::Opaque;
    std::string mainTexture;  // texture name, for the window backend
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1, 1};

    static std::shared_ptr<Material> create(std::string name, Color color = Color::white()) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
    }
    /// The colour a surface of this material shows: an opaque one at full alpha.
    Color drawnColor() const {
        return renderMode == RenderMode::Opaque ? Color(color.r, color.g, color.b, 1) : color;
    }
    /// A copy named "<name> (Instance)".
    std::shared_ptr<Material> instance() const {
        auto m = std::make_shared<Material>(*this);
        m->name = name + " (Instance)";
        return m;
    }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
