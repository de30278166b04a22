// A material asset: a name, a main colour and the main texture's placement.
// Assets are shared; a renderer hands out its own copy when asked for its
// material (Renderer::material), so tinting one object leaves the others alone.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
public:
    std::string name;
    Color color = Color::white();
    std::string mainTexture;  // texture name, for the window backend
    Vec2 mainTextureOffset;
    Vec2 mainTextureScale{1, 1};

    static std::shared_ptr<Material> create(std::string name, Color color = Color::white()) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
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
