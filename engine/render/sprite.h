// A picture asset, shared by every renderer and image that shows it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Sprite {
public:
    std::string name;
    Vec2 size{1, 1};  // pixels
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> create(std::string name, Vec2 size = {1, 1}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->size = size;
        return s;
    }
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
