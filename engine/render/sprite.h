// A picture asset, shared by every renderer and image that shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

/// The pixels of a sprite as a window draws it: RGBA bytes, straight alpha,
/// rows top-down. Headless runs never make them.
struct SpritePicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4; }
};

/// Makes the picture of the sprite of that name; an empty picture for a name it does not know.
using SpritePictureBuilder = std::function<SpritePicture(const std::string& name)>;

}  // namespace engine
