// A mesh asset, shared by every filter and renderer that draws it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    Vec3 boundsCenter;
    Vec3 boundsSize = Vec3::one();
    int32_t vertexCount = 0;

    static std::shared_ptr<Mesh> create(std::string name, Vec3 boundsSize = Vec3::one()) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->boundsSize = boundsSize;
        return m;
    }
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
